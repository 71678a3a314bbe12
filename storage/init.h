// The one-operation start-up interface that the login tracker and the bag manager implement.
// Kept for the login tracker and the bag manager, its only implementers.
#pragma once

// A class cannot have a member named after itself, so the interface carries an I in front.
class IInit {
public:
    virtual ~IInit() = default;
    virtual void init() = 0;
};
