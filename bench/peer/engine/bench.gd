# Builds a scene file of N Spatial nodes each carrying spinner.gd, loads it, runs F frames and frees
# it, then prints one line: "PEER n=<N> frames=<F> load_ms=<..> median_ms=<..> p99_ms=<..> unload_ms=<..>".
extends SceneTree

const WARMUP = 10

var n = 1000
var frames = 600
var scene = null
var times = []
var last = 0
var load_ms = 0.0

func _init():
	for arg in OS.get_cmdline_args():
		if arg.begins_with("--bench-n="):
			n = int(arg.split("=")[1])
		elif arg.begins_with("--bench-frames="):
			frames = int(arg.split("=")[1])
	var path = "user://bench_%d.tscn" % n
	write_scene(path)
	var start = OS.get_ticks_usec()
	var packed = ResourceLoader.load(path, "", true)
	scene = packed.instance()
	get_root().add_child(scene)
	load_ms = (OS.get_ticks_usec() - start) / 1000.0

func write_scene(path):
	var f = File.new()
	f.open(path, File.WRITE)
	f.store_string("[gd_scene load_steps=2 format=2]\n\n")
	f.store_string("[ext_resource path=\"res://spinner.gd\" type=\"Script\" id=1]\n\n")
	f.store_string("[node name=\"Bench\" type=\"Spatial\"]\n\n")
	for i in range(n):
		f.store_string("[node name=\"o%d\" type=\"Spatial\" parent=\".\"]\nscript = ExtResource( 1 )\n\n" % i)
	f.close()

func _idle(_delta):
	var now = OS.get_ticks_usec()
	if last != 0:
		times.append(now - last)
	last = now
	if times.size() < WARMUP + frames:
		return false
	if scene == null:
		return false
	var start = OS.get_ticks_usec()
	scene.free()
	var unload_ms = (OS.get_ticks_usec() - start) / 1000.0
	var measured = times.slice(WARMUP, times.size() - 1)
	measured.sort()
	var median = measured[measured.size() / 2] / 1000.0
	var p99 = measured[min(measured.size() - 1, int(measured.size() * 0.99))] / 1000.0
	scene = null
	print("PEER n=%d frames=%d load_ms=%.3f median_ms=%.4f p99_ms=%.4f unload_ms=%.3f" % [n, measured.size(), load_ms, median, p99, unload_ms])
	quit()
	return false
