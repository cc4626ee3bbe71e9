// The rows of a parameterised test table, named and printed one way: gtest names each row's test
// by the row's `name` field, or where a table has none by its `text` made a test name, and prints
// the same in a failure. A test file takes both with `using tablerows::PrintTo;` in the namespace
// of its row types and `tablerows::RowName<Row>` as the name generator.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

namespace tablerows {

// A row's text as a test name: letters and digits kept, '-' spelled out, anything else "_".
inline std::string TextCaseName(std::string_view text) {
    if (text.empty()) return "Empty";
    std::string name;
    for (char c : text) {
        const bool alnum =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (alnum) {
            name += c;
        } else {
            name += c == '-' ? "_minus_" : "_";
        }
    }
    return name;
}

template <class Row>
std::string RowName(const testing::TestParamInfo<Row>& info) {
    if constexpr (requires { info.param.name; }) {
        return std::string(info.param.name);
    } else {
        return TextCaseName(info.param.text);
    }
}

// A row: a struct with a `name` or a `text` field. The constraint also makes this overload win
// over gtest's own catch-all printer.
template <class Row>
concept TableRow = requires(const Row& row) {
    row.name;
}
|| requires(const Row& row) { row.text; };

template <TableRow Row>
void PrintTo(const Row& row, std::ostream* os) {
    if constexpr (requires { row.name; }) {
        *os << row.name;
    } else {
        *os << '"' << row.text << '"';
    }
}

}  // namespace tablerows
