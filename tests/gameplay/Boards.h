#pragma once
// Boards the tests share.

#include <string>

namespace boards {

// The board text without spaces, as GameLayer boards print themselves.
inline std::string text(const std::string& spaced) {
  std::string out;
  for (char ch : spaced) {
    if (ch != ' ') out += ch;
  }
  return out;
}

// Kind (column + 2 * row) % 7: no line anywhere and no swap that would make one.
constexpr const char* kNoMoves =
    "5 6 0 1 2 3\n"
    "3 4 5 6 0 1\n"
    "1 2 3 4 5 6\n"
    "6 0 1 2 3 4\n"
    "4 5 6 0 1 2\n"
    "2 3 4 5 6 0\n"
    "0 1 2 3 4 5\n";

// The same with one move planted at the bottom: moving (2,1) down lines up three 0s.
constexpr const char* kOneMove =
    "5 6 0 1 2 3\n"
    "3 4 5 6 0 1\n"
    "1 2 3 4 5 6\n"
    "6 0 1 2 3 4\n"
    "4 5 6 0 1 2\n"
    "2 3 0 5 6 0\n"
    "0 0 2 3 4 5\n";

// The no-move board with its bottom row replaced by `row`.
inline std::string noMovesWithBottomRow(const std::string& row) {
  const std::string board = kNoMoves;
  const size_t bottomRowStart = board.rfind('\n', board.size() - 2) + 1;
  return board.substr(0, bottomRowStart) + row + "\n";
}

// `board` (spaced, as above) with the cell (column, row) holding `cell` instead ('0'..'6',
// 'a'..'g' for a lightning gem, or '.').
inline std::string withCell(std::string board, int column, int row, char cell) {
  board[static_cast<size_t>((6 - row) * 12 + column * 2)] = cell;
  return board;
}

inline std::string noMovesWithCell(int column, int row, char cell) {
  return withCell(kNoMoves, column, row, cell);
}

}  // namespace boards
