// The inventory's scene components.
#include "storage/bag_components.h"

#include <algorithm>
#include <climits>

#include "engine/core/error.h"
#include "engine/core/scene_object.h"
#include "storage/json_storage.h"

namespace Bag {

eng::Ref<BagManager> BagManager::Instance;
eng::Ref<BagController> BagController::Instance;
eng::Ref<PropsData> PropsData::instance;

void BagManager::awake() { Instance = self<BagManager>(); }

void BagManager::Init() {
    Create(DefaultBagID, Capacity);
    object().getComponent<BagController>()->Init();
}

std::shared_ptr<Bag> BagManager::Create(int ID, int capacity) {
    auto bag = std::make_shared<Bag>(ID);
    if (auto stored = storage::JsonStorage::Load<Bag>(bag->key(), "/")) {
        *bag = std::move(*stored);
    } else {
        for (int i = 1; i <= capacity; ++i) bag->grids.push_back(GridModel{i, nullptr, 0});
    }
    if (!Bags.emplace(ID, bag).second) throw eng::Error("Bag " + std::to_string(ID) + " is already created");
    Save(*bag);
    return bag;
}

std::shared_ptr<Bag> BagManager::GetBag(int id) const {
    auto it = Bags.find(id);
    return it == Bags.end() ? nullptr : it->second;
}

void BagManager::Save(const Bag& bag) { storage::JsonStorage::Save(bag.key(), bag, "/"); }

void BagController::Init() {
    auto manager = object().getComponent<BagManager>();
    Model = manager->GetBag(manager->DefaultBagID);
    Instance = self<BagController>();
}

Bag& BagController::model() const {
    if (!Model)
        throw eng::NullReferenceError("BagController has no bag: Init was not called or the bag was not created");
    return *Model;
}

int BagController::GetProps(int id) const {
    // Counts come from a file: a hundred full slots may sum beyond an int.
    long long total = 0;
    for (const auto& g : model().grids)
        if (g.Count > 0 && g.props && g.props->ID == id) total += g.Count;
    return static_cast<int>(std::min<long long>(total, INT_MAX));
}

namespace {
std::shared_ptr<Props> catalogueEntry(int id) {
    auto props = PropsData::GetProps(id);
    if (!props) throw eng::NullReferenceError("Prop kind " + std::to_string(id) + " is not in the catalogue");
    return props;
}
}  // namespace

void BagController::AddProps(int id, int count) { AddProps(*catalogueEntry(id), count); }
void BagController::DeProps(int id, int count) { DeProps(*catalogueEntry(id), count); }

void BagController::AddProps(const Props& props, int count) {
    std::vector<GridModel> changed;
    auto& grids = model().grids;
    bool placed = false;
    // Top up the partial stacks of the kind first.
    for (auto& g : grids) {
        if (g.Count <= 0 || !g.props || g.props->ID != props.ID || g.Count >= props.Stack) continue;
        // In a wider type: a stored count and a large addition may not fit an int together.
        long long sum = static_cast<long long>(g.Count) + count;
        if (sum <= props.Stack) {
            g.Count = static_cast<int>(sum);
            placed = true;
            break;
        }
        count = static_cast<int>(sum - props.Stack);
        g.Count = props.Stack;
        changed.push_back(g);
    }
    // Then empty slots; what still does not fit is dropped.
    if (!placed && count > 0) {
        for (auto& g : grids) {
            if (g.Count > 0) continue;
            g.props = props.Clone();
            if (count <= props.Stack) {
                g.Count = static_cast<int>(std::clamp<long long>(static_cast<long long>(g.Count) + count, INT_MIN, INT_MAX));
                break;
            }
            g.Count = props.Stack;
            count -= props.Stack;
            changed.push_back(g);
        }
    }
    saveAndReport(changed);
}

void BagController::DeProps(const Props& props, int count) {
    std::vector<GridModel> changed;
    for (auto& g : model().grids) {
        if (g.Count <= 0 || !g.props || g.props->ID != props.ID) continue;
        if (count <= g.Count) {
            g.Count -= count;
            if (g.Count <= 0) g.props = nullptr;
            break;
        }
        count -= g.Count;
        g.props = nullptr;
        g.Count = 0;
        changed.push_back(g);
    }
    saveAndReport(changed);
}

void BagController::saveAndReport(const std::vector<GridModel>& changed) {
    BagManager::Instance->Save(model());
    UpdateGrid.raise(changed);
}

void PropsData::awake() { instance = self<PropsData>(); }

void PropsData::Init(const CreateDelegate& create) { create(instance->propses); }

std::shared_ptr<Props> PropsData::GetProps(int ID) {
    auto it = instance->propses.find(ID);
    return it == instance->propses.end() ? nullptr : it->second;
}

}  // namespace Bag
