#pragma once
// A dormitory of a match as authored data: outer bounds, corridors, rooms with their walls, door
// gaps, item slots and decoration, the ghost's home, the sleeper's start, the path-finding grid and
// the camera limits. Loading validates the whole layout and fails with the file, the field and the
// reason; `WallRects()` derives the wall geometry.
//
// "mode" 1 (the default; resources/dorm.json) is the first mode's: room "1" is the user's, the only
// room with a bed. "mode" 2 (resources/dorm2.json) is the second mode's: every room is a computer
// sleeper's, with a numeric id, a door slot and a bed slot; "ghost" holds the user's ghost's values
// (it starts at ghostHome), "recovery" the ghost's recovery stations, and "sleeper" is not used.
//
// Coordinates are world units; a rect is [x, y, width, height] with (x, y) its lower-left corner.
// Slot and decoration positions inside a room are relative to the room's lower-left corner.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.hpp"

class KYRItemConfig;

struct DormGridDef {
    engine::Vec2 origin; // centre of cell (0, 0)
    float step = 0.25f;
    int maxX = 1, maxY = 1;
    float radius = 0.3f;
};

struct DormCameraDef {
    float orthographicSize = 6;
    engine::Vec2 min, max; // limits of the camera's centre
};

struct DormSleeperDef {
    engine::Vec2 start;
    float speed = 3;
    float stepSoundInterval = 0.3f;
    engine::Vec2 boxSize{0.5f, 0.6f};
};

struct DormDecorDef {
    std::string sprite;
    engine::Vec2 at; // centre
    engine::Vec2 size{1, 1};
    int order = 0;
    float rotation = 0;
};

struct DormSlotDef {
    std::string kind; // "item", "bed" (the owner's bed slot)
    engine::Vec2 at;  // centre, room-relative
    engine::Vec2 size{0.8f, 0.8f};
    std::vector<std::string> layers{"empty"};
};

struct DormDoorDef {
    std::string wall = "bottom"; // bottom or top: doors are met walking up or down
    float at = 0;                // centre of the gap along the wall, room-relative
    float width = 1;
    std::vector<std::string> layers{"door1"};
    bool slot = true; // false: the gap holds a fixed closed door (part of the wall)
};

// The user's ghost of the second mode: the values a scene sets on it.
struct DormGhostDef {
    float gainPeriod = 1;           // seconds between periodic gains
    float attackCooldown = 1;       // seconds between door or bed attacks
    float attachSpeed = 0.5f;       // seconds between the hits of one attack
    float speed = 3;                // world units per second at full joystick deflection
    float stepSoundInterval = 0.3f; // seconds of moving between footsteps
    float boxSize = 0.6f;           // side of the ghost's square box
};

// A recovery station of the ghost (world position).
struct DormRecoveryDef {
    engine::Vec2 at;
    engine::Vec2 size{0.8f, 0.8f};
    std::vector<std::string> layers{"recovery"};
};

struct DormRoomDef {
    std::string id;
    engine::Rect rect;
    std::string floor = "floor_room";
    DormDoorDef door;
    std::vector<DormSlotDef> slots;
    std::vector<DormDecorDef> decor;
};

struct DormLayout {
    std::string file; // where it was loaded from, for messages
    int mode = 1;     // 1: the first mode's dormitory; 2: the second mode's
    float wallThickness = 0.3f;
    engine::Rect bounds;
    DormGridDef grid;
    DormCameraDef camera;
    engine::Vec2 ghostHome;
    DormSleeperDef sleeper;
    std::string corridorFloor = "floor_corridor";
    std::string wallSprite = "wall";
    std::vector<engine::Rect> corridors;
    std::vector<DormRoomDef> rooms;
    std::vector<engine::Rect> walls;       // extra free-standing walls
    std::vector<DormDecorDef> decor;       // world positions
    DormGhostDef ghost;                    // second mode
    std::vector<DormRecoveryDef> recovery; // second mode

    // Loads and validates resources/`path`; throws engine::DataError naming file, field and reason.
    static DormLayout Load(const std::string& path = "dorm.json");
    // Parses `text` as if it were the file `fileName` (tests).
    static DormLayout Parse(const std::string& text, const std::string& fileName);

    // Checks every door's and slot's layers against the item records (`find` gives the record of a
    // name, or nullptr): each names a record; a door's names a door or "empty"; a bed slot's names a
    // bed or "emptyBed"; an item slot's and a recovery station's name neither a door nor a bed.
    // Throws engine::DataError
    // naming the file, the layer's place (/rooms/2/door/layers/0) and the reason.
    void CheckItemRecords(const std::function<KYRItemConfig*(const std::string&)>& find) const;

    const DormRoomDef* Room(const std::string& id) const;
    // Every wall segment: the outer bounds' four sides, each room's four sides with its door gap cut
    // out, and the extra walls. Corridors are floor only.
    std::vector<engine::Rect> WallRects() const;
    // The gap of a room's door (the door slot's box), in world units.
    engine::Rect DoorRect(const DormRoomDef& room) const;
    // A room-relative point in world units.
    static engine::Vec2 ToWorld(const DormRoomDef& room, engine::Vec2 local) {
        return {room.rect.x + local.x, room.rect.y + local.y};
    }
};
