#pragma once

#include <QString>

#include <memory>
#include <optional>

// A programme list as the service sends it (and as the built-in list is written):
//   {"error_code":0,"msg":"…","data":{"light_count":n,"info":[{"light_id":…,"light_name":…,
//    "is_download":"1","is_used":"1","mode_count":m,"mode":[{"id":…,"mode_name":…,"type":…,"desc":…,
//    "profession":…,"curve":"SLD=…","use_time":…}, …]}, …]}}
// The reply is kept parsed as it came; rendering reads only the values it needs, in its own order, so
// that a bad value stops it exactly where that value is read. A programme's modes are built from the
// reply's text when first read (only the programme in use has its modes read).
// Texts come out exactly as the reply reader gives them (the value's JSON text without its quotes,
// "\/" as "/").
struct ParsedList;

class LightList {
public:
    int light_count = 0;

    // The i-th programme of info / the j-th mode of that programme is there (and is an object).
    bool hasProgramme(int i) const;
    bool hasMode(int i, int j) const;
    // A value of the i-th programme / of its j-th mode as text; nothing where there is no such value.
    std::optional<QString> programmeText(int i, const char* key) const;
    std::optional<QString> modeText(int i, int j, const char* key) const;

    struct Parsed;
    static LightList make(int count, std::shared_ptr<const Parsed> d)
    {
        LightList list;
        list.light_count = count;
        list.d_ = std::move(d);
        return list;
    }

private:
    std::shared_ptr<const Parsed> d_;
};

// The outcome of parsing a reply text as a list.
enum class ListReply { List, NotJson, NotObject, NoList };
struct ParsedList {
    ListReply kind = ListReply::NotJson;
    std::optional<LightList> list;
};
// Not JSON, JSON but no object, an object without data and an integer light_count (an empty object
// included), or a list.
ParsedList parseLightList(const QString& text);

// A list value read as a whole number: optional sign and decimal digits, nothing else.
std::optional<int> listInteger(const QString& text);

// The programme the program carries itself: "职业" with its seven modes, held and in use. It fills the
// page and the ball's mode list before the service has answered.
const QString& builtInLightListText();
