// The inventory's scene components.
#include "storage/bag_components.h"

#include <algorithm>
#include <climits>

#include "engine/core/error.h"
#include "engine/core/scene_object.h"
#include "storage/json_storage.h"

namespace Bag {


// Creates or loads bags, and counts, adds and removes props across the slots of one bag.
// BagManager's init makes the default bag and then starts the BagController on the same object,
// which shares that bag and edits its slots in place. Each edit ends in saveAndReport, which saves
// through BagManager::instance and raises updateGrid. The manager and the catalogue set their
// static instances in awake, so both must have awoken before props are changed by number.
void BagManager::awake() { instance = self<BagManager>(); }

void BagManager::init() {
    // The bag must be in the map before the controller's init looks it up by the same number.
    create(defaultBagID, capacity);
    object().getComponent<BagController>()->init();
}

std::shared_ptr<Bag> BagManager::create(int id, int slots) {
    auto bag = std::make_shared<Bag>(id);
    // A stored bag keeps its own slots, and the slots argument counts only for a new one.
    if (auto stored = storage::JsonStorage::load<Bag>(bag->key(), "/")) {
        *bag = std::move(*stored);
    } else {
        for (int i = 1; i <= slots; ++i) bag->grids.push_back(GridModel{i, nullptr, 0});
    }
    // emplace refuses a number already in the map, and throwing here, before the save, leaves the
    // stored file unwritten.
    if (!bags.emplace(id, bag).second) throw eng::Error("Bag " + std::to_string(id) + " is already created");
    save(*bag);
    return bag;
}

std::shared_ptr<Bag> BagManager::getBag(int id) const {
    auto it = bags.find(id);
    return it == bags.end() ? nullptr : it->second;
}

void BagManager::save(const Bag& bag) { storage::JsonStorage::save(bag.key(), bag, "/"); }

void BagController::init() {
    auto manager = object().getComponent<BagManager>();
    model = manager->getBag(manager->defaultBagID);
    instance = self<BagController>();
}

Bag& BagController::bag() const {
    if (!model)
        throw eng::NullReferenceError("BagController has no bag: Init was not called or the bag was not created");
    return *model;
}

int BagController::getProps(int id) const {
    // Counts come from a file: a hundred full slots may sum beyond an int.
    long long total = 0;
    for (const auto& g : bag().grids)
        if (g.count > 0 && g.props && g.props->id == id) total += g.count;
    return static_cast<int>(std::min<long long>(total, INT_MAX));
}

namespace {
// Stops on an unknown kind, so callers can dereference the result directly.
std::shared_ptr<Props> catalogueEntry(int id) {
    auto props = PropsData::getProps(id);
    if (!props) throw eng::NullReferenceError("Prop kind " + std::to_string(id) + " is not in the catalogue");
    return props;
}
}  // namespace

void BagController::addProps(int id, int count) { addProps(*catalogueEntry(id), count); }
void BagController::deProps(int id, int count) { deProps(*catalogueEntry(id), count); }

void BagController::addProps(const Props& props, int count) {
    std::vector<GridModel> changed;
    auto& grids = bag().grids;
    bool placed = false;
    // Top up the partial stacks of the kind first.
    for (auto& g : grids) {
        if (g.count <= 0 || !g.props || g.props->id != props.id || g.count >= props.stack) continue;
        // In a wider type: a stored count and a large addition may not fit an int together.
        long long sum = static_cast<long long>(g.count) + count;
        if (sum <= props.stack) {
            g.count = static_cast<int>(sum);
            placed = true;
            break;
        }
        // The overflow moves on to the next slot: with a stack of 10, 7 held and 5 added, the sum
        // of 12 fills this slot and leaves 2.
        count = static_cast<int>(sum - props.stack);
        g.count = props.stack;
        changed.push_back(g);
    }
    // Then empty slots; what still does not fit is dropped.
    if (!placed && count > 0) {
        for (auto& g : grids) {
            // A slot is empty by its count alone, so a kind still named in it is replaced.
            if (g.count > 0) continue;
            g.props = props.clone();
            // With a stack of 10 and 25 left to place, two empty slots take 10 each and a third
            // takes the last 5.
            if (count <= props.stack) {
                g.count = static_cast<int>(std::clamp<long long>(static_cast<long long>(g.count) + count, INT_MIN, INT_MAX));
                break;
            }
            g.count = props.stack;
            count -= props.stack;
            changed.push_back(g);
        }
    }
    saveAndReport(changed);
}

// Takes from the slots in order until the count is met; if the bag holds fewer, every slot of the
// kind is emptied and the rest of the request is dropped.
void BagController::deProps(const Props& props, int count) {
    std::vector<GridModel> changed;
    for (auto& g : bag().grids) {
        if (g.count <= 0 || !g.props || g.props->id != props.id) continue;
        // Taking 5 from slots of 3 and 4 empties the first, leaves 2 to take, and brings the
        // second down to 2.
        if (count <= g.count) {
            g.count -= count;
            if (g.count <= 0) g.props = nullptr;
            break;
        }
        count -= g.count;
        g.props = nullptr;
        g.count = 0;
        changed.push_back(g);
    }
    saveAndReport(changed);
}

void BagController::saveAndReport(const std::vector<GridModel>& changed) {
    BagManager::instance->save(bag());
    updateGrid.raise(changed);
}

void PropsData::awake() { instance = self<PropsData>(); }

void PropsData::init(const CreateDelegate& create) { create(instance->propses); }

std::shared_ptr<Props> PropsData::getProps(int id) {
    auto it = instance->propses.find(id);
    return it == instance->propses.end() ? nullptr : it->second;
}

}  // namespace Bag
