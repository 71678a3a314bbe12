// Inventory records, their texts and their JSON form.
#include "storage/bag.h"

namespace Bag {

// Gives kinds, slots and bags their text and JSON forms. The JSON conversions nest: a bag converts
// its slots, and a slot converts the kind it holds. Each reader insists on a JSON object before it
// reads the members one by one.
std::string Props::toString() const {
    return "ID_" + std::to_string(id) + "_Name_" + name + "_Stack_" + std::to_string(stack);
}

std::string GridModel::toString() const {
    std::string text = "GridID_" + std::to_string(id);
    // A slot without a kind leaves this part out: slot 3 with a count of 0 gives
    // GridID_3_PropsCount_0.
    if (props)
        text += "_PropsID_" + std::to_string(props->id) + "_PropsName_" + props->name + "_PropsStack_" +
                std::to_string(props->stack);
    return text + "_PropsCount_" + std::to_string(count);
}

std::string Bag::toString() const {
    std::string text = "BagID_" + std::to_string(id_) + "\r\n\t";
    for (const auto& g : grids) text += g.toString() + "\r\n\t";
    return text;
}

void to_json(storage::Json& j, const Props& p) {
    j = storage::Json{{"ID", p.id}, {"Name", p.name}, {"Stack", p.stack}, {"Model", p.model}, {"Icon", p.icon}};
}

void from_json(const storage::Json& j, Props& p) {
    storage::requireObject(j, "Props");
    storage::readMember(j, "ID", p.id);
    storage::readMember(j, "Name", p.name);
    storage::readMember(j, "Stack", p.stack);
    storage::readMember(j, "Model", p.model);
    storage::readMember(j, "Icon", p.icon);
}

void to_json(storage::Json& j, const GridModel& g) {
    // A slot without a kind is written with a null "props", which reading turns back into an empty
    // pointer.
    j = storage::Json{{"ID", g.id}, {"props", g.props ? storage::Json(*g.props) : storage::Json()}, {"Count", g.count}};
}

void from_json(const storage::Json& j, GridModel& g) {
    storage::requireObject(j, "GridModel");
    storage::readMember(j, "ID", g.id);
    // A missing "props" leaves the slot's kind as it was, null clears it, and an object becomes a
    // new Props made for this slot.
    if (auto it = j.find("props"); it != j.end())
        g.props = it->is_null() ? nullptr : std::make_shared<Props>(it->get<Props>());
    storage::readMember(j, "Count", g.count);
}

void to_json(storage::Json& j, const Bag& b) {
    j = storage::Json{{"ID", b.id()}, {"key", b.key()}, {"grids", b.grids}};
}

void from_json(const storage::Json& j, Bag& b) {
    storage::requireObject(j, "Bag");
    // The number sits behind accessors, so it is read into a local and set back.
    int id = b.id();
    storage::readMember(j, "ID", id);
    b.id(id);
    storage::readMember(j, "grids", b.grids);
}

}  // namespace Bag
