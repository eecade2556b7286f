// The trace file.
#include "app/TraceWriter.h"

#include <iostream>

namespace brisko {

TraceWriter::TraceWriter(const std::string& path) : path_(path) {
    if (path == "-") {
        out_ = &std::cout;
    } else if (!path.empty()) {
        file_ = std::make_unique<std::ofstream>(path, std::ios::trunc);
        if (*file_)
            out_ = file_.get();
    }
    engine::Trace::setSink([this](const engine::Trace::Fields& event) { write(event); });
}

TraceWriter::~TraceWriter() {
    engine::Trace::setSink({});
    if (out_)
        out_->flush();
}

void TraceWriter::write(const engine::Trace::Fields& event) {
    seen_.insert(event["type"].get<std::string>());
    // Text from outside (a picture's path) need not be UTF-8; it must not end the run.
    if (out_)
        *out_ << line(event) << '\n';
}

std::string TraceWriter::line(const engine::Trace::Fields& event) {
    return event.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

bool TraceWriter::finish() {
    if (out_)
        out_->flush();
    return !failed();
}

std::set<std::string> TraceWriter::takeSeenTypes() {
    return std::exchange(seen_, {});
}

}  // namespace brisko
