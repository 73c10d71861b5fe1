"""The emulated machine, as ./run and the end-to-end tests both set it up."""
