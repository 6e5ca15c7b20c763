#pragma once
// A grid of texts addressed as (column, row), both counted from 1, with a
// fixed number of columns: the shape of arrNames and arrFlights.
#include <stdexcept>
#include <string>
#include <vector>

namespace tolvik {

class TextTable {
public:
    explicit TextTable(int columns) : m_columns(columns) {}

    // Makes the table `rows` rows of empty cells.
    void Reset(int rows) { m_cells.assign(static_cast<size_t>(rows) * m_columns, std::string()); }
    // Appends a row of empty cells and returns its index.
    int AddRow()
    {
        m_cells.resize(m_cells.size() + m_columns);
        return RowCount();
    }
    int RowCount() const { return static_cast<int>(m_cells.size()) / m_columns; }
    int ColumnCount() const { return m_columns; }
    bool Contains(int column, int row) const
    {
        return column >= 1 && column <= m_columns && row >= 1 && row <= RowCount();
    }
    std::string& at(int column, int row) { return m_cells.at(index(column, row)); }
    const std::string& at(int column, int row) const { return m_cells.at(index(column, row)); }

private:
    size_t index(int column, int row) const
    {
        if (!Contains(column, row))
            throw std::out_of_range("TextTable: cell (" + std::to_string(column) + ", " + std::to_string(row)
                                    + ") outside the table");
        return static_cast<size_t>(row - 1) * m_columns + (column - 1);
    }
    int m_columns;
    std::vector<std::string> m_cells;
};

} // namespace tolvik
