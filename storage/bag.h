// Inventory records: kinds of props, slots holding stacks of one kind, and bags of slots.
// Kept for scenes that opt into the economy layer; no toy does yet, so its tests are its only callers.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "storage/json_member.h"

namespace Bag {

// Anything with a number and a name.
class IProps {
public:
    virtual ~IProps() = default;
    virtual int ID() const = 0;
    virtual void ID(int value) = 0;
    virtual std::string Name() const = 0;
    virtual void Name(const std::string& value) = 0;
};

// One kind of prop; `Stack` is the most one slot holds.
struct Props {
    int ID = 0;
    std::string Name;
    int stack = 0;
    std::string Model;
    std::string Icon;

    std::shared_ptr<Props> clone() const { return std::make_shared<Props>(*this); }
    // "ID_<ID>_Name_<Name>_Stack_<Stack>"
    std::string toString() const;
};

// One slot (numbered from 1): a kind, or none, and how many of it.
struct GridModel {
    int ID = 0;
    // Slots hold their own clones, never the catalogue's objects.
    std::shared_ptr<Props> props;
    int Count = 0;

    std::string toString() const;
};

// One inventory of a fixed number of slots, kept in the file for `key()`.
class Bag {
public:
    Bag() = default;
    explicit Bag(int id) : id_(id) {}

    int ID() const { return id_; }
    void ID(int value) { id_ = value; }
    // "bag_<ID>_": the bag's file key.
    std::string key() const { return "bag_" + std::to_string(id_) + "_"; }

    std::vector<GridModel> grids;

    // "BagID_<ID>\r\n\t", then each slot's text followed by "\r\n\t".
    std::string toString() const;

private:
    int id_ = 0;
};

void to_json(storage::Json& j, const Props& p);
void from_json(const storage::Json& j, Props& p);
void to_json(storage::Json& j, const GridModel& g);
void from_json(const storage::Json& j, GridModel& g);
// Writes "ID", "key", "grids"; reading skips "key", which follows from the ID.
void to_json(storage::Json& j, const Bag& b);
void from_json(const storage::Json& j, Bag& b);

}  // namespace Bag
