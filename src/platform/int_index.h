// The programs' arrays are indexed by int from 1, with slot 0 present, as
// their routines count faces, corners, records and layers. These take that
// int index, so the code reads as the routines do.
#pragma once

#include <array>
#include <cstddef>
#include <utility>
#include <vector>

namespace platform {

template <class T, int N>
struct IntArray : std::array<T, size_t(N)> {
    T& operator[](int i) { return std::array<T, size_t(N)>::operator[](size_t(i)); }
    const T& operator[](int i) const { return std::array<T, size_t(N)>::operator[](size_t(i)); }
};

template <class T>
class IntVector : public std::vector<T> {
public:
    using std::vector<T>::vector;
    IntVector() = default;
    IntVector(std::vector<T> v) : std::vector<T>(std::move(v)) {}
    T& operator[](int i) { return std::vector<T>::operator[](size_t(i)); }
    const T& operator[](int i) const { return std::vector<T>::operator[](size_t(i)); }
};

}  // namespace platform
