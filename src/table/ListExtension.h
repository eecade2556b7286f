// Queue and shuffle operations on the ordered card lists of the piles.
#pragma once

#include <vector>

#include "engine/core/Random.h"
#include "util/Debug.h"
#include "util/FastString.h"

namespace brisko {

class ListExtension {
  public:
    template <class T>
    static void Enqueue(std::vector<T>& list, T item) {
        list.push_back(std::move(item));
    }

    // The front element, or nullptr (with a development log line) when the list is empty.
    template <class T>
    static T* Dequeue(std::vector<T*>& list) {
        return GetAndRemove(list, 0);
    }

    // Removes and returns the element at `index`; out of range, nothing is removed.
    template <class T>
    static T* GetAndRemove(std::vector<T*>& list, int index) {
        const int count = static_cast<int>(list.size());
        if (index < 0 || index >= count) {
            DEBUG_LOG_ERROR(OutOfRangeMessage(count, index));
            return nullptr;
        }
        T* item = list[static_cast<std::size_t>(index)];
        list.erase(list.begin() + index);
        return item;
    }

    // Every index swaps with one drawn from the whole list: count draws, not Fisher-Yates.
    template <class T>
    static std::vector<T>& Shuffle(std::vector<T>& list) {
        const int count = static_cast<int>(list.size());
        for (int i = 0; i < count; ++i) {
            const int j = engine::Random::between(0, count);
            std::swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
        }
        return list;
    }

  private:
    static const FastString& OutOfRangeMessage(int count, int index);
};

}  // namespace brisko
