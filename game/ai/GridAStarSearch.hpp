#pragma once
// The search of the grid path finder: A* over a padded passable grid with unit steps, four
// neighbours and the Manhattan distance, reproducing exactly the expansion order of the plain method
// (an open list scanned from its front for the smallest f, so equal f goes to the cell added first).
//
// Why two buckets are enough: with unit steps and the Manhattan heuristic a neighbour's f is its
// parent's f or f + 2, and every f shares the start's parity, so the open cells only ever hold the
// smallest open f (F) and F + 2. Each bucket is a FIFO in insertion order. A cell of the F + 2 bucket
// whose f drops to F (a cheaper route found) keeps its original insertion number and so must come
// before cells added to the F bucket after it: such cells go to a small heap ordered by insertion
// number, merged with the F bucket's FIFO on every pop; their old FIFO entries are skipped when met.
//
// The grid is padded by one blocked cell on every side, so neighbours need no bounds checks:
// cell (x, y) of a maxX × maxY grid is at index (x + 1) * (maxY + 2) + (y + 1).
#include <cstddef>
#include <cstdint>
#include <vector>

class GridAStarSearch {
public:
    enum class State : uint8_t { Normal = 0, Open = 1, Close = 2 };

    // A cell not evaluated in the latest search reads as this f.
    static constexpr int32_t kUnevaluatedF = 100000000;

    // What the latest search left in one cell.
    struct CellInfo {
        bool evaluated = false; // g, h and f were set at least once
        int32_t g = 0;
        int32_t h = 0;
        int32_t f = kUnevaluatedF;
        int32_t previous = -1; // padded index of the predecessor; the start cell's is itself
        State state = State::Normal;
    };

    static int PaddedIndex(int x, int y, int maxY) { return (x + 1) * (maxY + 2) + (y + 1); }

    // Searches from (sx, sy) to (ex, ey), both inside the grid. `passable` holds one byte per padded
    // cell (non-zero: passable), border cells 0; it is read during the call only. Returns whether
    // the end cell was reached.
    bool Run(const uint8_t* passable, int maxX, int maxY, int sx, int sy, int ex, int ey);
    // Drops the latest search's state: every cell reads as unevaluated (a grid built without a
    // search).
    void Forget();

    // Padded indices of the path's cells: the start cell … the cell before the end cell, then the
    // end cell (just the one cell when start and end share it); empty when nothing was found.
    const std::vector<int32_t>& PathCells() const { return m_path; }
    // Cells taken from the open list in the latest search.
    int Expansions() const { return m_expansions; }
    // Open cells that got cheaper in the latest search (moved from the F + 2 bucket to the heap).
    int Lowered() const { return m_lowered; }
    CellInfo Info(int paddedIndex) const;

private:
    // 8 bytes, so that the grid's nodes stay in cache on large grids. f is not kept: two
    // evaluations of one cell share h, so comparing f compares g. The predecessor is kept as the
    // neighbour direction it lies in (kSelf for the start cell); insertion numbers live apart in
    // m_seq, since only a cell that gets cheaper while open needs its own back.
    struct Node {
        uint32_t meta = 0; // (search stamp << 5) | (direction of the predecessor << 2) | state
        int32_t g = 0;
    };
    static constexpr uint32_t kSelf = 4;
    struct Entry {
        uint32_t seq;
        int32_t index;
        int32_t x, y;
    };
    struct LaterSeq {
        bool operator()(const Entry& a, const Entry& b) const { return a.seq > b.seq; }
    };

    static State StateOf(const Node& n) { return static_cast<State>(n.meta & 3u); }
    static void SetState(Node& n, State s) { n.meta = (n.meta & ~3u) | static_cast<uint32_t>(s); }
    bool Evaluated(const Node& n) const { return (n.meta >> 5) == m_stamp; }
    // The padded index of the node's predecessor.
    int32_t Previous(int32_t index, const Node& n) const;
    bool PopSmallest(Entry& out);

    std::vector<Node> m_nodes;
    std::vector<uint32_t> m_seq; // insertion number of each open cell
    uint32_t m_stamp = 0;        // below 2^27
    int m_maxY = 0;
    int m_ex = 0, m_ey = 0;
    int32_t m_f = 0;              // f of the current bucket
    std::vector<Entry> m_current; // FIFO of cells with f == m_f
    std::size_t m_currentHead = 0;
    std::vector<Entry> m_next; // FIFO of cells with f == m_f + 2
    std::vector<Entry> m_heap; // cells moved down to m_f, by insertion number
    uint32_t m_nextSeq = 0;
    int m_expansions = 0;
    int m_lowered = 0;
    std::vector<int32_t> m_path;
};
