# Builds N spinning pieces (an Area with a sphere each) on a grid one unit apart around a searching
# body, runs WARMUP + F frames and prints one line:
#   "PEER n=<N> frames=<F> median_us=<..> p99_us=<..> found=<pieces in the last search>"
extends SceneTree

const WARMUP = 60

var n = 1000
var frames = 600
var times = []
var last = 0
var searcher = null

func _init():
	for arg in OS.get_cmdline_args():
		if arg.begins_with("--bench-n="):
			n = int(arg.split("=")[1])
		elif arg.begins_with("--bench-frames="):
			frames = int(arg.split("=")[1])
	var world = Spatial.new()
	get_root().add_child(world)
	var piece_script = load("res://piece.gd")
	var sphere = SphereShape.new()
	sphere.radius = 0.35
	var side = int(ceil(sqrt(n)))
	for i in range(n):
		var piece = Area.new()
		piece.collision_layer = 2
		piece.collision_mask = 1
		var shape = CollisionShape.new()
		shape.shape = sphere
		piece.add_child(shape)
		piece.set_script(piece_script)
		piece.translation = Vector3((i % side) - side / 2, 0.5, (i / side) - side / 2) + Vector3(0.5, 0, 0.5)
		world.add_child(piece)
	searcher = KinematicBody.new()
	searcher.collision_layer = 1
	var capsule = CollisionShape.new()
	capsule.shape = CapsuleShape.new()
	capsule.shape.radius = 0.4
	capsule.shape.height = 1.0
	capsule.rotation_degrees = Vector3(90, 0, 0)
	capsule.translation = Vector3(0, 0.9, 0)
	searcher.add_child(capsule)
	searcher.set_script(load("res://searcher.gd"))
	world.add_child(searcher)

func _idle(_delta):
	var now = OS.get_ticks_usec()
	if last != 0:
		times.append(now - last)
	last = now
	if times.size() < WARMUP + frames:
		return false
	var measured = times.slice(WARMUP, times.size() - 1)
	measured.sort()
	var median = measured[measured.size() / 2]
	var p99 = measured[min(measured.size() - 1, int(measured.size() * 0.99))]
	print("PEER n=%d frames=%d median_us=%d p99_us=%d found=%d" % [n, measured.size(), median, p99, searcher.found])
	quit()
	return false
