#pragma once
// PublishAction / PublishComputed: typed operations and computed values for the inspector. The
// arguments of an action arrive as a JSON array and are converted to the lambda's parameter types
// (numbers, bools, text, enums as ints); a wrong count or type fails the call with a message.
#include <stdexcept>
#include <tuple>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Inspect.hpp"

namespace engine {

namespace detail {
template <class F> struct CallableTraits : CallableTraits<decltype(&std::decay_t<F>::operator())> {};
template <class C, class R, class... A> struct CallableTraits<R (C::*)(A...) const> {
    using Result = R;
    using Args = std::tuple<std::decay_t<A>...>;
};
template <class C, class R, class... A> struct CallableTraits<R (C::*)(A...)> {
    using Result = R;
    using Args = std::tuple<std::decay_t<A>...>;
};

template <class Tuple, size_t... I> Tuple ConvertArgs(const Json& args, std::index_sequence<I...>) {
    return Tuple{args.at(I).template get<std::tuple_element_t<I, Tuple>>()...};
}
} // namespace detail

template <class F> void PublishAction(Inspector& in, std::string_view name, F fn) {
    in.Action(name, [fn = std::move(fn), n = std::string(name)](const Json& args) mutable -> Json {
        using Traits = detail::CallableTraits<F>;
        using Args = typename Traits::Args;
        constexpr size_t N = std::tuple_size_v<Args>;
        Json a = args.is_null() ? Json::array() : args;
        if (!a.is_array()) a = Json::array({a});
        if (a.size() != N)
            throw std::invalid_argument(n + ": expected " + std::to_string(N) + " argument(s), got " +
                                        std::to_string(a.size()));
        Args converted = detail::ConvertArgs<Args>(a, std::make_index_sequence<N>{});
        if constexpr (std::is_void_v<typename Traits::Result>) {
            std::apply(fn, std::move(converted));
            return Json();
        } else {
            return Json(std::apply(fn, std::move(converted)));
        }
    });
}

template <class F> void PublishComputed(Inspector& in, std::string_view name, F&& get) {
    in.Computed(name, [g = std::forward<F>(get)]() -> Json { return Json(g()); });
}

} // namespace engine
