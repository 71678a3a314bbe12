// The inventory's scene components: the bag manager, the controller that adds and removes props, and the catalogue.
// Kept for scenes that opt into the economy layer; no toy does yet, so its tests are its only callers.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/engine_local.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "storage/bag.h"
#include "storage/init.h"

namespace Bag {

using BagControllerDelegate = std::function<void(const std::vector<GridModel>&)>;
using PropsMap = std::map<int, std::shared_ptr<Props>>;
using CreateDelegate = std::function<void(PropsMap&)>;

// Creates and saves the bags of this scene. Nothing of the game calls init(); a scene opts in.
class BagManager : public eng::Component, public IInit {
public:
    static inline eng::EngineLocal<BagManager, eng::Ref<BagManager>> instance;

    // Scene data.
    int defaultBagID = 1;
    int capacity = 100;

    // Creates the default bag, then initialises the BagController on the same object.
    void init() override;
    // Loads the bag `ID` or makes it with `slots` empty slots numbered from 1, and saves it.
    // Throws eng::Error when the bag was already created in this scene.
    std::shared_ptr<Bag> create(int id, int slots);
    // Null when the bag was not created.
    std::shared_ptr<Bag> getBag(int id) const;
    std::shared_ptr<Bag> defaultBag() const { return getBag(defaultBagID); }
    void save(const Bag& bag);

protected:
    void awake() override;

private:
    std::map<int, std::shared_ptr<Bag>> bags;
};

// Adds props to and removes them from the default bag, saving after every change.
class BagController : public eng::Component {
public:
    static inline eng::EngineLocal<BagController, eng::Ref<BagController>> instance;

    std::shared_ptr<Bag> model;
    // Raised after every add or remove with copies of the slots filled up or emptied on the way
    // (the slot that took or gave the last, partial amount is not among them).
    eng::Event<const std::vector<GridModel>&> updateGrid;

    // Takes the default bag of the BagManager on the same object.
    void init();
    // How many of the kind `id` the bag holds.
    int getProps(int id) const;
    // The forms with an id look the kind up in the catalogue; an unknown id throws
    // eng::NullReferenceError. What does not fit is dropped; a shortfall is ignored.
    void addProps(int id, int count);
    void addProps(const Props& props, int count);
    void deProps(int id, int count);
    void deProps(const Props& props, int count);

private:
    Bag& bag() const;
    void saveAndReport(const std::vector<GridModel>& changed);
};

// The catalogue of prop kinds.
class PropsData : public eng::Component {
public:
    PropsMap propses;

    // Lets `create` fill (or replace) the catalogue of the PropsData created last.
    static void init(const CreateDelegate& create);
    // Null when the kind is not in the catalogue.
    static std::shared_ptr<Props> getProps(int id);

protected:
    void awake() override;

private:
    static inline eng::EngineLocal<PropsData, eng::Ref<PropsData>> instance;
};

// Placeholders for the inventory's views; they do nothing.
class GridController : public eng::Component {};
class GridView : public eng::Component {};
class PropsController : public eng::Component {};
class PropsView : public eng::Component {};

}  // namespace Bag
