// A tiny HTTP server on 127.0.0.1 for tests: a thread that answers each path with canned
// answers, one connection at a time, and counts the requests.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

class CannedHttpServer {
  public:
    struct Answer {
        int status = 200;
        std::string body;
        std::string headers;  // more header lines, each ending in "\r\n"
        // Without a Content-Length the body ends where the connection does.
        bool announceLength = true;
        // Sends the headers and half the body, then nothing until the client gives up.
        bool stall = false;

        static Answer ok(std::string body) { return withStatus(200, std::move(body)); }
        static Answer withStatus(int code, std::string body = "") {
            Answer answer;
            answer.status = code;
            answer.body = std::move(body);
            return answer;
        }
        static Answer redirect(const std::string& to) {
            Answer answer = withStatus(302);
            answer.headers = "Location: " + to + "\r\n";
            return answer;
        }
        Answer withoutLength() const {
            Answer answer = *this;
            answer.announceLength = false;
            return answer;
        }
        Answer stalled() const {
            Answer answer = *this;
            answer.stall = true;
            return answer;
        }
    };

    CannedHttpServer() {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), length);
        ::listen(listener_, 8);
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { run(); });
    }
    ~CannedHttpServer() {
        stopping_ = true;
        thread_.join();
        ::close(listener_);
    }
    CannedHttpServer(const CannedHttpServer&) = delete;
    CannedHttpServer& operator=(const CannedHttpServer&) = delete;

    // Answers `path` with `answers` in turn, the last one for ever after; other paths get 404.
    void serve(const std::string& path, std::vector<Answer> answers) {
        std::lock_guard lock(mutex_);
        answers_[path] = std::move(answers);
    }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    int requests(const std::string& path) const {
        std::lock_guard lock(mutex_);
        const auto found = counts_.find(path);
        return found == counts_.end() ? 0 : found->second;
    }

  private:
    // Waits for `fd` to be readable, a tenth of a second at a time; false once stopping.
    bool readable(int fd) const {
        pollfd waiting{fd, POLLIN, 0};
        while (!stopping_)
            if (::poll(&waiting, 1, 100) > 0)
                return true;
        return false;
    }

    void run() {
        while (readable(listener_)) {
            const int client = ::accept(listener_, nullptr, nullptr);
            if (client < 0)
                continue;
            answer(client);
            ::close(client);
        }
    }

    void answer(int client) {
        std::string request;
        char buffer[4096];
        while (request.find("\r\n\r\n") == std::string::npos) {
            if (!readable(client))
                return;
            const ssize_t got = ::read(client, buffer, sizeof buffer);
            if (got <= 0)
                return;
            request.append(buffer, static_cast<std::size_t>(got));
        }
        const auto start = request.find(' ') + 1;
        const Answer reply = next(request.substr(start, request.find(' ', start) - start));
        std::string text = "HTTP/1.1 " + std::to_string(reply.status) + " Canned\r\n" +
                           reply.headers + "Connection: close\r\n";
        if (reply.announceLength)
            text += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
        text += "\r\n" + (reply.stall ? reply.body.substr(0, reply.body.size() / 2) : reply.body);
        send(client, text);
        // A stalled answer keeps the connection until the client closes it.
        while (reply.stall && readable(client) && ::read(client, buffer, sizeof buffer) > 0) {
        }
    }

    Answer next(const std::string& path) {
        std::lock_guard lock(mutex_);
        const int seen = counts_[path]++;
        const auto found = answers_.find(path);
        if (found == answers_.end() || found->second.empty())
            return Answer::withStatus(404, "no such path");
        const auto& list = found->second;
        return list[std::min<std::size_t>(static_cast<std::size_t>(seen), list.size() - 1)];
    }

    static void send(int client, const std::string& text) {
        for (std::size_t sent = 0; sent < text.size();) {
            const ssize_t wrote =
                ::send(client, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
            if (wrote <= 0)
                return;
            sent += static_cast<std::size_t>(wrote);
        }
    }

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    std::map<std::string, std::vector<Answer>> answers_;
    std::map<std::string, int> counts_;
    std::thread thread_;
};

}  // namespace testing_support
