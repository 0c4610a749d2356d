#include "game/ai/GridAStarSearch.hpp"

#include <algorithm>
#include <cassert>
#include <cstdlib>

namespace {
// Offsets of the neighbours in their order: (x + 1, y), (x, y + 1), (x, y - 1), (x - 1, y).
struct Neighbours {
    int32_t offsets[4];
    explicit Neighbours(int32_t height) : offsets{height, 1, -1, -height} {}
};
constexpr int kDx[4] = {1, 0, 0, -1};
constexpr int kDy[4] = {0, 1, -1, 0};
} // namespace

void GridAStarSearch::Forget() {
    if (++m_stamp == (1u << 27)) {
        // The stamps wrap: clear them so that no cell of an old search reads as current.
        for (Node& n : m_nodes)
            n.meta = 0;
        m_stamp = 1;
    }
    m_path.clear();
    m_expansions = 0;
    m_lowered = 0;
}

int32_t GridAStarSearch::Previous(int32_t index, const Node& n) const {
    const uint32_t dir = (n.meta >> 2) & 7u;
    if (dir == kSelf) return index;
    return index - Neighbours(m_maxY + 2).offsets[dir];
}

bool GridAStarSearch::PopSmallest(Entry& out) {
    for (;;) {
        // Entries of cells that moved to the heap stay behind in their FIFO; by the time the FIFO
        // is read those cells are closed.
        while (m_currentHead < m_current.size() &&
               StateOf(m_nodes[static_cast<size_t>(m_current[m_currentHead].index)]) != State::Open)
            ++m_currentHead;
        const bool haveFifo = m_currentHead < m_current.size();
        if (haveFifo || !m_heap.empty()) {
            if (!m_heap.empty() && (!haveFifo || m_heap.front().seq < m_current[m_currentHead].seq)) {
                std::pop_heap(m_heap.begin(), m_heap.end(), LaterSeq{});
                out = m_heap.back();
                m_heap.pop_back();
            } else {
                out = m_current[m_currentHead++];
            }
            return true;
        }
        if (m_next.empty()) return false;
        m_current.swap(m_next);
        m_next.clear();
        m_currentHead = 0;
        m_f += 2;
    }
}

bool GridAStarSearch::Run(const uint8_t* passable, int maxX, int maxY, int sx, int sy, int ex, int ey) {
    assert(maxX > 0 && maxY > 0 && sx >= 0 && sx < maxX && sy >= 0 && sy < maxY && ex >= 0 && ex < maxX &&
           ey >= 0 && ey < maxY);
    Forget();
    const size_t total = static_cast<size_t>(maxX + 2) * static_cast<size_t>(maxY + 2);
    if (m_nodes.size() < total) {
        m_nodes.resize(total);
        m_seq.resize(total);
    }
    m_maxY = maxY;
    m_ex = ex;
    m_ey = ey;
    m_current.clear();
    m_currentHead = 0;
    m_next.clear();
    m_heap.clear();
    m_nextSeq = 0;

    const Neighbours around(maxY + 2);
    const uint32_t stamp = m_stamp << 5;
    Node* const nodes = m_nodes.data();
    uint32_t* const seqs = m_seq.data();

    const int32_t start = PaddedIndex(sx, sy, maxY);
    const int32_t end = PaddedIndex(ex, ey, maxY);
    nodes[start].g = 1;
    nodes[start].meta = stamp | (kSelf << 2) | static_cast<uint32_t>(State::Open);
    seqs[start] = m_nextSeq++;
    m_f = 1 + std::abs(sx - ex) + std::abs(sy - ey);
    m_current.push_back({seqs[start], start, sx, sy});

    bool found = false;
    Entry cur{};
    while (!found && PopSmallest(cur)) {
        ++m_expansions;
        Node& node = nodes[cur.index];
        SetState(node, State::Close);
        const int32_t g = node.g + 1; // the neighbours' g through this cell
        for (uint32_t k = 0; k < 4; ++k) {
            const int32_t nb = cur.index + around.offsets[k];
            const bool open = passable[nb] != 0;
            const bool isEnd = nb == end;
            if (!open && !isEnd) continue;
            // Reaching the end cell ends the search after this expansion, whatever it costs.
            found = found || isEnd;
            Node& n = nodes[nb];
            // CalculatePoint: the predecessor is replaced unless the cell's f is already smaller,
            // so an equal-cost route replaces it too (closed cells included).
            State state = State::Normal;
            if ((n.meta & ~31u) == stamp) {
                state = StateOf(n);
                if (n.g < g) continue;
                if (g < n.g && state == State::Open) {
                    // Only a cell of the F + 2 bucket gets cheaper, and only down to F.
                    ++m_lowered;
                    const int nx = cur.x + kDx[k], ny = cur.y + kDy[k];
                    assert(g + std::abs(nx - ex) + std::abs(ny - ey) == m_f);
                    m_heap.push_back({seqs[nb], nb, nx, ny});
                    std::push_heap(m_heap.begin(), m_heap.end(), LaterSeq{});
                }
                n.meta = (n.meta & ~(7u << 2)) | (k << 2);
            } else {
                n.meta = stamp | (k << 2) | static_cast<uint32_t>(State::Normal);
            }
            n.g = g;
            if (open && state == State::Normal) {
                const int nx = cur.x + kDx[k], ny = cur.y + kDy[k];
                const uint32_t seq = m_nextSeq++;
                seqs[nb] = seq;
                SetState(n, State::Open);
                if (g + std::abs(nx - ex) + std::abs(ny - ey) == m_f) {
                    m_current.push_back({seq, nb, nx, ny});
                } else {
                    assert(g + std::abs(nx - ex) + std::abs(ny - ey) == m_f + 2);
                    m_next.push_back({seq, nb, nx, ny});
                }
            }
        }
    }
    if (!found) return false;

    // [start … the cell before the end] by predecessors, then the end cell.
    if (end != start) {
        size_t guard = total;
        int32_t c = Previous(end, nodes[end]);
        for (;;) {
            m_path.push_back(c);
            if (c == start) break;
            c = Previous(c, nodes[c]);
            if (--guard == 0) {
                assert(false && "predecessor chain does not lead back to the start cell");
                m_path.clear();
                return false;
            }
        }
        std::reverse(m_path.begin(), m_path.end());
    }
    m_path.push_back(end);
    return true;
}

GridAStarSearch::CellInfo GridAStarSearch::Info(int paddedIndex) const {
    CellInfo info;
    if (paddedIndex < 0 || static_cast<size_t>(paddedIndex) >= m_nodes.size()) return info;
    const Node& n = m_nodes[static_cast<size_t>(paddedIndex)];
    if (!Evaluated(n)) return info;
    const int height = m_maxY + 2;
    const int x = paddedIndex / height - 1, y = paddedIndex % height - 1;
    info.evaluated = true;
    info.g = n.g;
    info.h = std::abs(x - m_ex) + std::abs(y - m_ey);
    info.f = info.g + info.h;
    info.previous = Previous(paddedIndex, n);
    info.state = StateOf(n);
    return info;
}
