#pragma once

#include <QLatin1StringView>

// The colours the windows share, as the text a style sheet or makeLabel takes. A colour that one
// control alone uses stays where it is used.
namespace palette {

inline constexpr QLatin1StringView white{"#FFFFFF"};
inline constexpr QLatin1StringView text{"#323232"};          // body text
inline constexpr QLatin1StringView textSoft{"#4A5560"};      // text of a detail's lines
inline constexpr QLatin1StringView muted{"#8A96A3"};         // secondary text
inline constexpr QLatin1StringView caption{"#6C7A89"};       // captions and unselected tabs
inline constexpr QLatin1StringView grey{"#6C6C6C"};          // notes of the account and about windows
inline constexpr QLatin1StringView accent{"#0FB0EF"};        // focus, selected handles
inline constexpr QLatin1StringView activeText{"#0F8FE0"};    // hovered and selected entries, links
inline constexpr QLatin1StringView blue{"#117AF2"};          // figures and names
inline constexpr QLatin1StringView orange{"#F08C00"};        // points and prices
inline constexpr QLatin1StringView line{"#E3ECF5"};          // rules and card borders
inline constexpr QLatin1StringView fieldBorder{"#D5DEE8"};   // edit fields and spin boxes
inline constexpr QLatin1StringView card{"#F7FAFD"};          // card backgrounds
inline constexpr QLatin1StringView header{"#EEF6FC"};        // list headers
inline constexpr QLatin1StringView hover{"#E8F4FD"};         // hovered entries
inline constexpr QLatin1StringView pressed{"#D3EBFB"};       // pressed and selected entries

}  // namespace palette
