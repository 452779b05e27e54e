# The one updating component of every benchmark object: the same work as the engine side's spinner.
extends Spatial

var angle = 0.0

func _process(delta):
	angle += delta
