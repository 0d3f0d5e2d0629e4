#pragma once
// The debug log: lines go to the trace (as `log` events) and, when asked,
// to standard error. Warnings always reach standard error. Detail lines
// (what the host bridge and the cursor do, frame by frame) are for whoever
// debugs those: they are kept only when asked (--verbose).
#include <string>
#include <string_view>
#include <fmt/format.h>

namespace Log {
void Debug(std::string_view line);
void Warning(std::string_view line);
void Detail(std::string_view line);
void SetEcho(bool toStderr);
void SetDetail(bool kept);

template <class... A>
void Debugf(fmt::format_string<A...> f, A&&... a) {
    Debug(fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void Detailf(fmt::format_string<A...> f, A&&... a) {
    Detail(fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void Warningf(fmt::format_string<A...> f, A&&... a) {
    Warning(fmt::format(f, std::forward<A>(a)...));
}
}  // namespace Log
