#pragma once
// List helpers: first and last items, in-place shuffles, random picks, and adding or removing items
// once. The seeded forms use a fresh generator seeded with the given seed, so the same seed and list
// always give the same result; the unseeded shuffle seeds its fresh generator from the shared random
// generator, so a run with a fixed seed stays reproducible.
#include "platform/base/Random.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace VorplexTools {

class ListX {
public:
    static inline const std::string kEmptyListMessage = "Can't get a random item from an empty list !";

    template <typename T> static T FirstItem(const std::vector<T>& _list) { return _list.at(0); }
    template <typename T> static T LastItem(const std::vector<T>& _list) {
        if (_list.empty()) throw std::out_of_range("LastItem of an empty list");
        return _list.back();
    }

    template <typename T> static void Shuffle(std::vector<T>& _list) {
        if (_list.size() < 2) return; // draws nothing, not even a seed
        Engine::SeededRandom generator(Engine::Random::Generator().Next());
        ShuffleWith(_list, generator);
    }
    template <typename T> static void Shuffle(std::vector<T>& _list, int _seed) {
        Engine::SeededRandom generator(_seed);
        ShuffleWith(_list, generator);
    }

    // Throw std::out_of_range with kEmptyListMessage on an empty list.
    template <typename T> static int RandomIndex(const std::vector<T>& _list) {
        RequireItems(_list);
        return Engine::Random::Range(0, static_cast<int>(_list.size()));
    }
    template <typename T> static int RandomIndex(const std::vector<T>& _list, int _seed) {
        RequireItems(_list);
        return Engine::SeededRandom(_seed).Next(static_cast<int>(_list.size()));
    }
    template <typename T> static T RandomItem(const std::vector<T>& _list) {
        return _list[static_cast<std::size_t>(RandomIndex(_list))];
    }
    template <typename T> static T RandomItem(const std::vector<T>& _list, int _seed) {
        return _list[static_cast<std::size_t>(RandomIndex(_list, _seed))];
    }

    // Consecutive seeds walk through one shuffled order of the list and move on to a new order every
    // count seeds. `_seed` must not be negative (std::out_of_range).
    template <typename T> static T ShuffleRandomItem(const std::vector<T>& _list, int _seed) {
        RequireItems(_list);
        if (_seed < 0)
            throw std::out_of_range("ShuffleRandomItem with a negative seed: " + std::to_string(_seed));
        const int count = static_cast<int>(_list.size());
        std::vector<T> copy = _list;
        Shuffle(copy, _seed / count);
        return copy[static_cast<std::size_t>(_seed % count)];
    }

    template <typename T> static void AddIfNotContains(std::vector<T>& _list, const T& _item) {
        if (std::find(_list.begin(), _list.end(), _item) == _list.end()) _list.push_back(_item);
    }
    template <typename T> static void AddIfNotContains(std::vector<T>& _list, const std::vector<T>& _items) {
        const std::vector<T> items = _items; // `_items` may be `_list` itself
        for (const T& item : items)
            AddIfNotContains(_list, item);
    }
    // Removes the first occurrence.
    template <typename T> static void RemoveIfContains(std::vector<T>& _list, const T& _item) {
        auto it = std::find(_list.begin(), _list.end(), _item);
        if (it != _list.end()) _list.erase(it);
    }
    template <typename T> static void RemoveIfContains(std::vector<T>& _list, const std::vector<T>& _items) {
        const std::vector<T> items = _items;
        for (const T& item : items)
            RemoveIfContains(_list, item);
    }

private:
    template <typename T> static void RequireItems(const std::vector<T>& _list) {
        if (_list.empty()) throw std::out_of_range(kEmptyListMessage);
    }
    // Draw k in [0, n), shrink n, swap k and n, while n is above 1.
    template <typename T> static void ShuffleWith(std::vector<T>& _list, Engine::SeededRandom& generator) {
        int n = static_cast<int>(_list.size());
        while (n > 1) {
            const int k = generator.Next(n);
            --n;
            using std::swap;
            swap(_list[static_cast<std::size_t>(k)], _list[static_cast<std::size_t>(n)]);
        }
    }
};

} // namespace VorplexTools
