"""Runs the stages of the forms compiler."""

from .defaults import build_default_store
from .expansion import Loader
from .form_set_writer import FormSetWriter
from .model import Model
from .setup_data import build_setup_data


class Compilation:
    """Everything that one source compiles to. Raises SourceError for a mistake in it."""

    def __init__(self, path, search_path=()):
        loader = Loader(search_path)
        self.model = Model(loader.load(path), loader)
        self.writers = [
            FormSetWriter(self.model, form_set) for form_set in self.model.form_sets.values()
        ]
        for writer in self.writers * 2:
            writer.write()
        self.setup_data = build_setup_data(self.model, self.writers)
        self.standard_defaults = build_default_store(self.model, manufacturing=False)
        self.manufacturing_defaults = build_default_store(self.model, manufacturing=True)
        self.files_read = loader.files

    def untranslated(self, language):
        known = self.model.translations.get(language, {})
        texts = (text for writer in self.writers for text in writer.strings.translatable())
        return list(dict.fromkeys(text for text in texts if text not in known))
