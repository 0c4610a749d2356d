/*
 * Reads a dormitory's data file into a DormLayout, rejects layouts that a match could not use, and
 * derives the door and wall rectangles. Load and Parse both go through Read, which fills the
 * fields and then has Validate check how they fit together. A failed check ends the reading with
 * an error that points at its field. CheckItemRecords is a separate, later step, because it needs
 * the item records. DoorRect and WallRects compute from the fields alone and expect a validated
 * layout.
 */
#include "game/scenes/DormLayout.hpp"

#include <algorithm>
#include <set>
#include <string_view>

#include "engine/core/DataFile.hpp"
#include "game/items/KYBBedItemConfig.hpp"
#include "game/items/KYRDoorItemConfig.hpp"
#include "game/items/KYREmptyItemConfig.hpp"

namespace {

using engine::DataReader;
using engine::Rect;
using engine::Vec2;

// A field read (or its default kept) and then held to [min, max]: the default passes the same check.
template <class T> void OptionalInRange(DataReader& r, std::string_view key, T& v, T min, T max) {
    r.Optional(key, v);
    r.RequireRange(key, v, min, max);
}
// The value and both limits must have the same type T, so limits are written in the field's own
// type: 1.0f for a float, 1 for an int.
template <class T> void RequiredInRange(DataReader& r, std::string_view key, T& v, T min, T max) {
    r.Required(key, v);
    r.RequireRange(key, v, min, max);
}

void ReadRect(DataReader& r, Rect& out) {
    std::vector<float> v;
    r.Get(v);
    // The count is checked before v[2] and v[3] are read, which relies on Fail not returning.
    if (v.size() != 4) r.Fail("", "expected [x, y, width, height]");
    if (v[2] <= 0 || v[3] <= 0) r.Fail("", "width and height must be positive");
    out = {v[0], v[1], v[2], v[3]};
}

void ReadDecor(DataReader& r, DormDecorDef& d) {
    r.Required("sprite", d.sprite);
    r.Required("at", d.at);
    r.Optional("size", d.size);
    r.Optional("order", d.order);
    r.Optional("rotation", d.rotation);
}

void ReadSlot(DataReader& r, DormSlotDef& s) {
    r.Required("kind", s.kind);
    if (s.kind != "item" && s.kind != "bed")
        r.Fail("kind", "must be \"item\" or \"bed\", not \"" + s.kind + "\"");
    r.Required("at", s.at);
    r.Optional("size", s.size);
    if (s.size.x <= 0 || s.size.y <= 0) r.Fail("size", "must be positive");
    // The bed's default goes in before the optional read, so that layers given in the file take
    // precedence over it.
    if (s.kind == "bed") s.layers = {"emptyBed"};
    r.Optional("layers", s.layers);
    if (s.layers.empty()) r.Fail("layers", "a slot needs at least one layer");
}

void ReadDoor(DataReader& r, DormDoorDef& d) {
    r.Optional("wall", d.wall);
    if (d.wall != "bottom" && d.wall != "top")
        r.Fail("wall", "must be \"bottom\" or \"top\", not \"" + d.wall + "\"");
    // The gap's centre, measured along the wall from the room's left edge. Whether it clears the
    // corners depends on the room's width, so that is left to Validate.
    r.Required("at", d.at);
    OptionalInRange(r, "width", d.width, 0.6f, 3.0f);
    r.Optional("layers", d.layers);
    r.Optional("slot", d.slot);
    // A fixed door has no slot to fill, so it may go without layers.
    if (d.slot && d.layers.empty()) r.Fail("layers", "a door slot needs at least one layer");
}

void ReadRoom(DataReader& r, DormRoomDef& room) {
    r.Required("id", room.id);
    // "-1" is the owner id that BuildDormitory gives the ghost's recovery stations; a room with
    // that id would be taken for the ghost's.
    if (room.id.empty() || room.id == "-1")
        r.Fail("id", "a room id must be a non-empty text other than \"-1\"");
    r.Required("rect", room.rect, ReadRect);
    r.Optional("floor", room.floor);
    r.Required("door", room.door, ReadDoor);
    r.Optional("slots", room.slots, ReadSlot);
    r.Optional("decor", room.decor, ReadDecor);
}

bool Inside(const Rect& outer, Vec2 p) {
    return outer.Contains(p);
}

// The slack of 1e-4 lets edges that should coincide pass in spite of float rounding: against an
// outer right edge at 10, an inner edge at 10.00005 passes and one at 10.001 fails.
bool Inside(const Rect& outer, const Rect& inner) {
    return inner.x >= outer.x - 1e-4f && inner.y >= outer.y - 1e-4f &&
           inner.x + inner.w <= outer.x + outer.w + 1e-4f && inner.y + inner.h <= outer.y + outer.h + 1e-4f;
}

// Accepts "7" and "0042"; rejects "", "-1", "12a" and "12345". Testing the characters keeps out
// signs and blanks, and four digits always fit an int.
bool IsRoomNumber(const std::string& id) {
    return !id.empty() && id.size() <= 4 &&
           std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The second mode: every room a computer sleeper's, numbered, with a door slot and a bed slot.
void ValidateSecondModeRooms(const DormLayout& d, DataReader root) {
    DataReader rooms = root.Member("rooms");
    for (size_t i = 0; i < d.rooms.size(); ++i) {
        const DormRoomDef& room = d.rooms[i];
        DataReader rr = rooms.Element(i);
        if (!IsRoomNumber(room.id)) rr.Fail("id", "a sleeper's room id is a number of at most four digits");
        if (!room.door.slot) rr.Fail("door", "a sleeper's room needs a door slot");
        if (std::none_of(room.slots.begin(), room.slots.end(), [](auto& s) { return s.kind == "bed"; }))
            rr.Fail("slots", "a sleeper's room needs a bed slot");
    }
    if (d.rooms.empty()) root.Fail("rooms", "the second mode needs at least one sleeper's room");
    DataReader stations = root.Has("recovery") ? root.Member("recovery") : root;
    for (size_t k = 0; k < d.recovery.size(); ++k)
        if (!Inside(d.bounds, d.recovery[k].at)) stations.Element(k).Fail("at", "must lie inside the bounds");
}

// Holds the rules that compare several fields, so it needs the complete layout. The first broken
// rule ends the check.
void Validate(const DormLayout& d, DataReader root) {
    std::set<std::string> ids;
    // The file's readers are walked beside the parsed rooms: index i means the same room in both,
    // so an error points at the right entry.
    DataReader rooms = root.Member("rooms");
    for (size_t i = 0; i < d.rooms.size(); ++i) {
        const DormRoomDef& room = d.rooms[i];
        DataReader rr = rooms.Element(i);
        // Ids must be unique because Room returns the first match and a slot knows its room by the
        // id alone.
        if (!ids.insert(room.id).second) rr.Fail("id", "room id \"" + room.id + "\" is used twice");
        if (!Inside(d.bounds, room.rect)) rr.Fail("rect", "the room lies outside the dormitory's bounds");
        float half = room.door.width / 2;
        // With walls of 0.2, a room 4 wide and a door 1 wide, `at` may run from 0.7 to 3.3. This
        // keeps both wall pieces beside the gap in WallRects at least one wall thickness wide.
        if (room.door.at - half < d.wallThickness || room.door.at + half > room.rect.w - d.wallThickness)
            rr.Fail("door", "the door gap must lie within the wall, clear of the corners");
        bool hasBed = false;
        // "slots" is optional, so its reader is asked for only when the entry exists. Without
        // slots the loop below does not run and this reader is not indexed.
        DataReader slots = rr.Has("slots") ? rr.Member("slots") : rr;
        for (size_t k = 0; k < room.slots.size(); ++k) {
            const DormSlotDef& s = room.slots[k];
            // `at` is the slot's centre relative to the room's corner: (1, 1) with a size of 1.5
            // by 2 spans 0.25 to 1.75 across and 0 to 2 upwards.
            Rect box{s.at.x - s.size.x / 2, s.at.y - s.size.y / 2, s.size.x, s.size.y};
            if (!Inside({0, 0, room.rect.w, room.rect.h}, box))
                slots.Element(k).Fail("at", "the slot does not fit inside its room");
            if (s.kind == "bed") {
                if (hasBed) slots.Element(k).Fail("kind", "a room has at most one bed slot");
                hasBed = true;
            }
        }
        // Room "1" is special in the first mode only; the second mode's rules are the same for
        // every room and run after this loop.
        if (d.mode == 2) continue;
        if (room.id == "1") {
            size_t items =
                std::count_if(room.slots.begin(), room.slots.end(), [](auto& s) { return s.kind == "item"; });
            if (!hasBed) rr.Fail("slots", "the sleeper's room \"1\" needs a bed slot");
            if (!room.door.slot) rr.Fail("door", "the sleeper's room \"1\" needs a door slot");
            if (items < 8) rr.Fail("slots", "the sleeper's room \"1\" needs at least eight item slots");
        } else if (hasBed) {
            // A second bed would be a hiding place that the ghost never breaks.
            rr.Fail("slots", "only the sleeper's room \"1\" may hold a bed slot");
        }
    }
    if (d.mode == 2)
        ValidateSecondModeRooms(d, root);
    else if (!ids.count("1"))
        root.Fail("rooms", "the sleeper's room \"1\" is missing");
    if (!Inside(d.bounds, d.ghostHome)) root.Fail("ghostHome", "must lie inside the bounds");
    if (!Inside(d.bounds, d.sleeper.start))
        root.Member("sleeper").Fail("start", "must lie inside the bounds");
    const DormGridDef& g = d.grid;
    // The origin is the centre of the first cell, so the covered area begins half a step before
    // it: origin 0, step 0.5 and maxX 20 cover -0.25 to 9.75.
    Rect covered{g.origin.x - g.step / 2, g.origin.y - g.step / 2, g.step * g.maxX, g.step * g.maxY};
    if (!Inside(covered, d.ghostHome) || !Inside(covered, d.sleeper.start))
        root.Fail("grid", "the path-finding grid must cover the ghost's home and the sleeper's start");
    // Only the floor between the walls has to be covered: a room at x = 2 that is 4 wide, with
    // walls of 0.2, needs 2.2 to 5.8.
    for (const DormRoomDef& room : d.rooms)
        if (!Inside(covered, Rect{room.rect.x + d.wallThickness, room.rect.y + d.wallThickness,
                                  room.rect.w - 2 * d.wallThickness, room.rect.h - 2 * d.wallThickness}))
            root.Fail("grid", "the path-finding grid must cover the floor of room \"" + room.id + "\"");
    // The camera code passes these limits to std::clamp, which is undefined when min exceeds max.
    // Equal values are allowed and hold the camera still on that axis.
    if (d.camera.min.x > d.camera.max.x || d.camera.min.y > d.camera.max.y)
        root.Member("camera").Fail("min", "must not exceed max");
}

DormLayout Read(engine::DataFile& file) {
    DormLayout d;
    // Kept because CheckItemRecords runs after the reading is over and still has to name the file
    // in its errors.
    d.file = file.FileName();
    DataReader root = file.Root();
    OptionalInRange(root, "wallThickness", d.wallThickness, 0.05f, 2.0f);
    root.Required("bounds", d.bounds, ReadRect);
    root.Required("grid", d.grid, [](DataReader& r, DormGridDef& g) {
        r.Required("origin", g.origin);
        RequiredInRange(r, "step", g.step, 0.05f, 2.0f);
        RequiredInRange(r, "maxX", g.maxX, 1, 1024);
        RequiredInRange(r, "maxY", g.maxY, 1, 1024);
        OptionalInRange(r, "radius", g.radius, 0.01f, 2.0f);
    });
    root.Required("camera", d.camera, [](DataReader& r, DormCameraDef& c) {
        OptionalInRange(r, "orthographicSize", c.orthographicSize, 1.0f, 50.0f);
        r.Required("min", c.min);
        r.Required("max", c.max);
    });
    root.Required("ghostHome", d.ghostHome);
    // Has to be read before the branch below, which picks the sections by it. `ghostHome` must be
    // known by then too, since the second mode copies it.
    OptionalInRange(root, "mode", d.mode, 1, 2);
    auto readSleeper = [](DataReader& r, DormSleeperDef& s) {
        r.Required("start", s.start);
        OptionalInRange(r, "speed", s.speed, 0.1f, 20.0f);
        OptionalInRange(r, "stepSoundInterval", s.stepSoundInterval, 0.02f, 5.0f);
        r.Optional("boxSize", s.boxSize);
    };
    if (d.mode == 2) {
        // The second mode reads no sleeper, yet Validate still checks the start against the bounds
        // and the grid. The ghost's home gives it a value that passes whenever the home itself
        // does.
        d.sleeper.start = d.ghostHome;
        root.Optional("ghost", d.ghost, [](DataReader& r, DormGhostDef& g) {
            OptionalInRange(r, "gainPeriod", g.gainPeriod, 0.1f, 60.0f);
            OptionalInRange(r, "attackCooldown", g.attackCooldown, 0.05f, 10.0f);
            OptionalInRange(r, "attachSpeed", g.attachSpeed, 0.05f, 10.0f);
            OptionalInRange(r, "speed", g.speed, 0.1f, 20.0f);
            OptionalInRange(r, "stepSoundInterval", g.stepSoundInterval, 0.02f, 5.0f);
            OptionalInRange(r, "boxSize", g.boxSize, 0.1f, 2.0f);
        });
        root.Optional("recovery", d.recovery, [](DataReader& r, DormRecoveryDef& s) {
            r.Required("at", s.at);
            r.Optional("size", s.size);
            if (s.size.x <= 0 || s.size.y <= 0) r.Fail("size", "must be positive");
            r.Optional("layers", s.layers);
            if (s.layers.empty()) r.Fail("layers", "a station needs at least one layer");
        });
    } else {
        root.Required("sleeper", d.sleeper, readSleeper);
    }
    root.Optional("corridorFloor", d.corridorFloor);
    root.Optional("wallSprite", d.wallSprite);
    root.Optional("corridors", d.corridors, ReadRect);
    root.Required("rooms", d.rooms, ReadRoom);
    root.Optional("walls", d.walls, ReadRect);
    root.Optional("decor", d.decor, ReadDecor);
    Validate(d, root);
    file.Finish();
    return d;
}

} // namespace

DormLayout DormLayout::Load(const std::string& path) {
    engine::DataFile file = engine::DataFile::Load(path);
    return Read(file);
}

DormLayout DormLayout::Parse(const std::string& text, const std::string& fileName) {
    engine::DataFile file = engine::DataFile::Parse(text, fileName);
    return Read(file);
}

// Throws at the first layer that does not suit its place. `find` must return null for an unknown
// name, which is reported as a missing record.
void DormLayout::CheckItemRecords(const std::function<KYRItemConfig*(const std::string&)>& find) const {
    enum class Place { Door, Bed, Item };
    auto check = [&](const std::vector<std::string>& layers, const std::string& at, Place place) {
        for (size_t k = 0; k < layers.size(); ++k) {
            // Counts from zero, as in /rooms/2/slots/0/layers/1: the second layer of the first
            // slot in the third room.
            const std::string pointer = at + "/layers/" + std::to_string(k);
            KYRItemConfig* record = find(layers[k]);
            if (!record)
                throw engine::DataError::AtField(file, pointer,
                                                 "no item record is named \"" + layers[k] + "\"");
            // The class of the record decides what it is, not its name; just "empty" and
            // "emptyBed" are also matched by name below.
            const bool door = dynamic_cast<KYRDoorItemConfig*>(record) != nullptr;
            const bool bed = dynamic_cast<KYBBedItemConfig*>(record) != nullptr;
            const bool empty = dynamic_cast<KYREmptyItemConfig*>(record) != nullptr;
            // "emptyBed" passes in a bed slot only if its record is a KYREmptyItemConfig, and it
            // is refused in an item slot although it is neither a door nor a bed record.
            const char* wrong = nullptr;
            if (place == Place::Door && !door && layers[k] != "empty")
                wrong = "a door's layer takes a door record or \"empty\"";
            else if (place == Place::Bed && !bed && !(empty && layers[k] == "emptyBed"))
                wrong = "a bed slot's layer takes a bed record or \"emptyBed\"";
            else if (place == Place::Item && (door || bed || layers[k] == "emptyBed"))
                wrong = "an item slot's layer takes neither a door nor a bed record";
            if (wrong)
                throw engine::DataError::AtField(file, pointer,
                                                 std::string(wrong) + ", not \"" + layers[k] + "\"");
        }
    };
    for (size_t i = 0; i < rooms.size(); ++i) {
        const DormRoomDef& room = rooms[i];
        const std::string at = "/rooms/" + std::to_string(i);
        // BuildDormitory ignores the layers of a fixed door, so they are not checked.
        if (room.door.slot) check(room.door.layers, at + "/door", Place::Door);
        for (size_t j = 0; j < room.slots.size(); ++j)
            check(room.slots[j].layers, at + "/slots/" + std::to_string(j),
                  room.slots[j].kind == "bed" ? Place::Bed : Place::Item);
    }
    // Stations follow the rule for item slots: no door record, no bed record and no "emptyBed".
    for (size_t k = 0; k < recovery.size(); ++k)
        check(recovery[k].layers, "/recovery/" + std::to_string(k), Place::Item);
}

// The result points into `rooms`, so it is valid only while this layout exists and the list is
// unchanged. It is null when no room has the id.
const DormRoomDef* DormLayout::Room(const std::string& id) const {
    for (const DormRoomDef& r : rooms)
        if (r.id == id) return &r;
    return nullptr;
}

// The gap is as thick as the wall it lies in. For a room at (2, 3), 4 wide and 5 high, with walls
// of 0.2 and a top door at 1.5 that is 1 wide, it is {3, 7.8, 1, 0.2}.
engine::Rect DormLayout::DoorRect(const DormRoomDef& room) const {
    float y = room.door.wall == "bottom" ? room.rect.y : room.rect.y + room.rect.h - wallThickness;
    return {room.rect.x + room.door.at - room.door.width / 2, y, room.door.width, wallThickness};
}

std::vector<engine::Rect> DormLayout::WallRects() const {
    std::vector<Rect> out;
    const float t = wallThickness;
    // The bottom and top pieces include the corners and the sides are shortened by t at both ends,
    // so the pieces meet without overlapping: a box 6 high with t = 0.2 has sides 5.6 high.
    auto box = [&](const Rect& r) {
        out.push_back({r.x, r.y, r.w, t});                       // bottom
        out.push_back({r.x, r.y + r.h - t, r.w, t});             // top
        out.push_back({r.x, r.y + t, t, r.h - 2 * t});           // left
        out.push_back({r.x + r.w - t, r.y + t, t, r.h - 2 * t}); // right
    };
    box(bounds);
    for (const DormRoomDef& room : rooms) {
        const Rect& r = room.rect;
        Rect gap = DoorRect(room);
        bool bottom = room.door.wall == "bottom";
        float wy = bottom ? r.y : r.y + r.h - t;
        // The door's wall in two pieces around the gap; a gap without a slot is a fixed door,
        // which blocks like the wall.
        out.push_back({r.x, wy, gap.x - r.x, t});
        // The rest of the wall to the right of the gap. For a room at x = 2, 4 wide, with a gap
        // from 3 to 4, the left piece is 1 wide and this one 2 + 4 - 3 - 1 = 2.
        out.push_back({gap.x + gap.w, wy, r.x + r.w - gap.x - gap.w, t});
        if (!room.door.slot) out.push_back(gap);
        // The wall opposite the door stays whole, so its y is chosen the other way round from
        // `wy`: a bottom door puts it at the top.
        out.push_back({r.x, bottom ? r.y + r.h - t : r.y, r.w, t});
        out.push_back({r.x, r.y + t, t, r.h - 2 * t});
        out.push_back({r.x + r.w - t, r.y + t, t, r.h - 2 * t});
    }
    // Extra walls from the layout are taken as they stand, in world coordinates and without a gap
    // for any door.
    out.insert(out.end(), walls.begin(), walls.end());
    return out;
}
