// The plug-in's entry points come from the module library, linked whole into this target.
