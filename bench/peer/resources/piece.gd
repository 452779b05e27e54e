# A loose piece: spins about its up axis every frame.
extends Area

const SPEED = deg2rad(120.0)

func _process(delta):
	rotate_y(SPEED * delta)
