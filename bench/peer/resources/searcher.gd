# The player: every frame, the pieces within 3 units of it.
extends KinematicBody

var query = PhysicsShapeQueryParameters.new()
var sphere = SphereShape.new() # held: the query keeps only its id
var found = 0

func _ready():
	sphere.radius = 3.0
	query.set_shape(sphere)
	query.collide_with_areas = true
	query.collide_with_bodies = false
	query.collision_mask = 2

func _process(_delta):
	query.transform = global_transform
	found = get_world().direct_space_state.intersect_shape(query, 4096).size()
