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
    virtual int id() const = 0;
    virtual void id(int value) = 0;
    virtual std::string name() const = 0;
    virtual void name(const std::string& value) = 0;
};

// One kind of prop; `stack` is the most one slot holds.
struct Props {
    int id = 0;
    std::string name;
    int stack = 0;
    std::string model;
    std::string icon;

    std::shared_ptr<Props> clone() const { return std::make_shared<Props>(*this); }
    // "ID_<ID>_Name_<Name>_Stack_<Stack>"
    std::string toString() const;
};

// One slot (numbered from 1): a kind, or none, and how many of it.
struct GridModel {
    int id = 0;
    // Slots hold their own clones, never the catalogue's objects.
    std::shared_ptr<Props> props;
    int count = 0;

    std::string toString() const;
};

// One inventory of a fixed number of slots, kept in the file for `key()`.
class Bag {
public:
    Bag() = default;
    explicit Bag(int id) : id_(id) {}

    int id() const { return id_; }
    void id(int value) { id_ = value; }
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
