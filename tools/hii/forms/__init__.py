"""The forms compiler. docs/forms.md describes the language.

syntax -> expansion -> model -> form_set_writer (IFR, strings and the engine's records), then
setup_data, defaults and cpp_output make the files.
"""
