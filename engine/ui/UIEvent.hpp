#pragma once
// A list of listeners that a widget invokes (a button's onClick, a slider's onValueChanged).
//
// Invocation contract, which game code relies on when a handler rewires its own button:
// - an invocation runs, once each and in the order they were added, the listeners registered when
//   it began;
// - a listener removed during the invocation before its turn is skipped;
// - a listener added during the invocation first runs on the next invocation;
// - invocations may nest (a listener may invoke the same event again); the same rules hold for each.
// Listeners are copied out before they run, so removing or adding listeners (even the running one)
// never invalidates the function that is executing.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

using ListenerId = uint64_t; // 0 is never a valid id

template <class... Args> class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    ListenerId AddListener(Listener fn) {
        ListenerId id = m_nextId++;
        m_entries.push_back({id, std::make_shared<Listener>(std::move(fn))});
        return id;
    }
    // False when no live listener has that id.
    bool RemoveListener(ListenerId id) {
        for (auto& e : m_entries) {
            if (e.id == id && e.fn) {
                e.fn.reset();
                Removed();
                return true;
            }
        }
        return false;
    }
    void RemoveAllListeners() {
        for (auto& e : m_entries)
            e.fn.reset();
        Removed();
    }
    size_t ListenerCount() const {
        size_t n = 0;
        for (auto& e : m_entries)
            if (e.fn) ++n;
        return n;
    }

    void Invoke(Args... args) {
        struct Depth {
            UIEvent& ev;
            explicit Depth(UIEvent& e) : ev(e) { ++ev.m_depth; }
            ~Depth() {
                if (--ev.m_depth == 0 && ev.m_dead) ev.Compact();
            }
        } depth(*this);
        const size_t count = m_entries.size(); // listeners added from here on wait for the next call
        for (size_t i = 0; i < count; ++i) {
            std::shared_ptr<Listener> fn = m_entries[i].fn;
            if (fn && *fn) (*fn)(args...);
        }
    }

private:
    struct Entry {
        ListenerId id;
        std::shared_ptr<Listener> fn; // null once removed
    };
    void Removed() {
        if (m_depth == 0)
            Compact();
        else
            m_dead = true; // entries keep their places until the outermost invocation ends
    }
    void Compact() {
        std::erase_if(m_entries, [](const Entry& e) { return !e.fn; });
        m_dead = false;
    }

    std::vector<Entry> m_entries;
    ListenerId m_nextId = 1;
    int m_depth = 0;
    bool m_dead = false;
};

} // namespace engine
