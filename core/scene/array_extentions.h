/*
 * Both overloads return a new list with the item at its end and leave the given one unchanged; a
 * null pointer counts as an empty list.
 */
#pragma once

#include <vector>

namespace engine {

// Appending to a fixed-size list by copying it.
class ArrayExtentions {
public:
    template <class T>
    static std::vector<T> Add(const std::vector<T>* array, T item) {
        std::vector<T> result;
        if (array) {
            result.reserve(array->size() + 1);
            result = *array;
        }
        result.push_back(std::move(item));
        return result;
    }

    template <class T>
    static std::vector<T> Add(const std::vector<T>& array, T item) {
        return Add(&array, std::move(item));
    }
};

}  // namespace engine
