"""The binary formats of the firmware's images."""
