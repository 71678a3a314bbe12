// Inventory records, their texts and their JSON form.
#include "storage/bag.h"

namespace Bag {

std::string Props::toString() const {
    return "ID_" + std::to_string(ID) + "_Name_" + Name + "_Stack_" + std::to_string(stack);
}

std::string GridModel::toString() const {
    std::string text = "GridID_" + std::to_string(ID);
    if (props)
        text += "_PropsID_" + std::to_string(props->ID) + "_PropsName_" + props->Name + "_PropsStack_" +
                std::to_string(props->stack);
    return text + "_PropsCount_" + std::to_string(Count);
}

std::string Bag::toString() const {
    std::string text = "BagID_" + std::to_string(id_) + "\r\n\t";
    for (const auto& g : grids) text += g.toString() + "\r\n\t";
    return text;
}

void to_json(storage::Json& j, const Props& p) {
    j = storage::Json{{"ID", p.ID}, {"Name", p.Name}, {"Stack", p.stack}, {"Model", p.Model}, {"Icon", p.Icon}};
}

void from_json(const storage::Json& j, Props& p) {
    storage::requireObject(j, "Props");
    storage::readMember(j, "ID", p.ID);
    storage::readMember(j, "Name", p.Name);
    storage::readMember(j, "Stack", p.stack);
    storage::readMember(j, "Model", p.Model);
    storage::readMember(j, "Icon", p.Icon);
}

void to_json(storage::Json& j, const GridModel& g) {
    j = storage::Json{{"ID", g.ID}, {"props", g.props ? storage::Json(*g.props) : storage::Json()}, {"Count", g.Count}};
}

void from_json(const storage::Json& j, GridModel& g) {
    storage::requireObject(j, "GridModel");
    storage::readMember(j, "ID", g.ID);
    if (auto it = j.find("props"); it != j.end())
        g.props = it->is_null() ? nullptr : std::make_shared<Props>(it->get<Props>());
    storage::readMember(j, "Count", g.Count);
}

void to_json(storage::Json& j, const Bag& b) {
    j = storage::Json{{"ID", b.ID()}, {"key", b.key()}, {"grids", b.grids}};
}

void from_json(const storage::Json& j, Bag& b) {
    storage::requireObject(j, "Bag");
    int id = b.ID();
    storage::readMember(j, "ID", id);
    b.ID(id);
    storage::readMember(j, "grids", b.grids);
}

}  // namespace Bag
