/*
 * Stores a table as one flat list, row after row, and finds an element from its row key and column
 * key. Access by key or by position comes down to row * columns + column, checked against the real
 * size of the list. The list sits behind a shared pointer, so copies of an array see each other's
 * element writes, while each copy has its own keys. An enumerator steps through the rows by
 * position, and the JSON functions save and restore the list, the rank and both key lists.
 */
#pragma once
#include <cstddef>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace bm {

// Errors of the array are raised to the caller, as a container's bad index is.
inline constexpr const char* BidimensionalIndexError =
    "Index was out of range. Must be non-negative and less than the size of the collection.";
inline constexpr const char* BidimensionalDimensionError =
    "Dimention was out of range. Must be non-negative and less than the dimentions of the collection.";

// Declared ahead because GetEnumerator returns this type by value.
template <class T, class X, class Y>
class BidimensionalArrayEnumerator;

// A table addressed by row and column keys; the elements are kept row after row.
template <class T, class ROW, class COL>
class BidimensionalArray {
public:
    using Elements = std::vector<T>;

    // Rank stays 0 here, so GetLength throws for every dimension until the array is assigned or
    // loaded.
    BidimensionalArray() : innerList(std::make_shared<Elements>()) {}
    // Keeps `list` itself (shared with the caller); the keys are copied. The caller supplies
    // rows x columns elements.
    BidimensionalArray(std::shared_ptr<Elements> list, std::vector<ROW> rowKeys, std::vector<COL> columnKeys)
        : innerList(list ? std::move(list) : std::make_shared<Elements>()),
          rank(2),
          rows(std::move(rowKeys)),
          columns(std::move(columnKeys)) {}

    // The element of the first row equal to `i` and the first column equal to `j`.
    T& operator()(const ROW& i, const COL& j) { return (*innerList)[Position(i, j)]; }
    const T& operator()(const ROW& i, const COL& j) const { return (*innerList)[Position(i, j)]; }

    // Counts the stored elements, which can differ from rows x columns when the supplied list has
    // another size.
    size_t Length() const { return innerList->size(); }
    // Hands out the live list: writes through it change this array, and shrinking it makes later
    // reads throw.
    const std::shared_ptr<Elements>& InnerList() const { return innerList; }
    int Rank() const { return rank; }
    const std::vector<ROW>& Rows() const { return rows; }
    const std::vector<COL>& Columns() const { return columns; }

    // Takes a row's position, not its key. With 3 columns, row 1 reads elements 3, 4 and 5.
    std::vector<T> GetRowValues(int row) const {
        if (row < 0 || static_cast<size_t>(row) >= rows.size()) throw std::out_of_range(BidimensionalIndexError);
        std::vector<T> out;
        out.reserve(columns.size());
        for (size_t c = 0; c < columns.size(); ++c) out.push_back(Element(static_cast<size_t>(row) * columns.size() + c));
        return out;
    }

    std::vector<T> GetColumnValues(int column) const {
        if (column < 0 || static_cast<size_t>(column) >= columns.size())
            throw std::out_of_range(BidimensionalIndexError);
        std::vector<T> out;
        out.reserve(rows.size());
        // Steps one full row at a time: with 3 columns and 2 rows, column 2 reads elements 2 and
        // 5.
        for (size_t r = 0; r < rows.size(); ++r) out.push_back(Element(static_cast<size_t>(column) + columns.size() * r));
        return out;
    }

    // Dimension 0 is the row count and 1 the column count; the limit is the rank, not the key
    // lists.
    int GetLength(int dimention) const {
        if (dimention < 0 || dimention >= rank) throw std::out_of_range(BidimensionalDimensionError);
        return static_cast<int>(dimention == 0 ? rows.size() : columns.size());
    }

    BidimensionalArrayEnumerator<T, ROW, COL> GetEnumerator() const {
        return BidimensionalArrayEnumerator<T, ROW, COL>(*this);
    }

    // The same elements as a plain rows x columns table.
    std::vector<std::vector<T>> ToArray2D() const {
        std::vector<std::vector<T>> out(rows.size());
        for (size_t r = 0; r < rows.size(); ++r)
            for (size_t c = 0; c < columns.size(); ++c) out[r].push_back(Element(r * columns.size() + c));
        return out;
    }

private:
    template <class T2, class R2, class C2>
    friend void to_json(nlohmann::json&, const BidimensionalArray<T2, R2, C2>&);
    template <class T2, class R2, class C2>
    friend void from_json(const nlohmann::json&, BidimensionalArray<T2, R2, C2>&);

    // Searches both key lists from the start, so a repeated key resolves to its first place and
    // the cost grows with the number of keys. With rows a, b and columns x, y, z, the pair (b, y)
    // gives 1 * 3 + 1 = 4.
    size_t Position(const ROW& i, const COL& j) const {
        size_t r = 0;
        while (r < rows.size() && !(rows[r] == i)) ++r;
        size_t c = 0;
        while (c < columns.size() && !(columns[c] == j)) ++c;
        // A search that ran to the end of its list found no such key.
        if (r == rows.size() || c == columns.size()) throw std::out_of_range(BidimensionalIndexError);
        const size_t at = r * columns.size() + c;
        // Fewer elements than rows x columns: refuse rather than read past the end.
        if (at >= innerList->size()) throw std::out_of_range(BidimensionalIndexError);
        return at;
    }
    const T& Element(size_t at) const {
        if (at >= innerList->size()) throw std::out_of_range(BidimensionalIndexError);
        return (*innerList)[at];
    }

    std::shared_ptr<Elements> innerList;
    int rank = 0;
    std::vector<ROW> rows;
    std::vector<COL> columns;
};

// Walks the rows of one array: each step gives the next row's values.
template <class T, class X, class Y>
class BidimensionalArrayEnumerator {
public:
    // Keeps only a pointer, so the array must outlive the enumerator; do not take one from a
    // temporary.
    explicit BidimensionalArrayEnumerator(const BidimensionalArray<T, X, Y>& array) : _ts(&array) {}

    bool MoveNext() {
        // The row count is read anew on each step. At the end Current keeps the last row.
        if (_index >= _ts->GetLength(0)) return false;
        Current = _ts->GetRowValues(_index++);
        return true;
    }
    void Reset() {
        _index = 0;
        Current.reset();
    }
    void Dispose() {}

    // Empty before the first MoveNext and after Reset.
    std::optional<std::vector<T>> Current;

private:
    const BidimensionalArray<T, X, Y>* _ts;
    int _index = 0;
};

template <class T, class ROW, class COL>
void to_json(nlohmann::json& j, const BidimensionalArray<T, ROW, COL>& array) {
    j = nlohmann::json{{"innerList", *array.innerList}, {"rank", array.rank}, {"rows", array.rows},
                       {"columns", array.columns}};
}

template <class T, class ROW, class COL>
void from_json(const nlohmann::json& j, BidimensionalArray<T, ROW, COL>& array) {
    auto list = std::make_shared<std::vector<T>>();
    // Filled before the array is touched, so an element that fails to convert throws with the old
    // contents intact. Being a new list, it also leaves other arrays that shared the old one
    // unchanged.
    if (auto it = j.find("innerList"); it != j.end() && it->is_array()) it->get_to(*list);
    array.innerList = std::move(list);
    // A missing rank reads as 0, and GetLength then refuses every dimension.
    array.rank = j.value("rank", 0);
    array.rows.clear();
    array.columns.clear();
    if (auto it = j.find("rows"); it != j.end() && it->is_array()) it->get_to(array.rows);
    if (auto it = j.find("columns"); it != j.end() && it->is_array()) it->get_to(array.columns);
}

}  // namespace bm
