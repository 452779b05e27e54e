#pragma once
// The switches of the player's walking that the rest of the game turns: the joystick (and with it
// whether the body is driven) and the walking speed.
class PlayerMotion {
public:
    // Shows or hides the joystick; the body is kinematic exactly while it is hidden.
    virtual void EnableJoystick(bool _value) = 0;
    // The river's slower speed, or the normal one.
    virtual void ChangeMovementSpeed(bool _value) = 0;

protected:
    ~PlayerMotion() = default;
};
