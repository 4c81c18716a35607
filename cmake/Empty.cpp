// The source of the precompiled-header targets, which compile no code of their own.
