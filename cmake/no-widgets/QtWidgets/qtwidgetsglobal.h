// Found first by the files of ravossa_base: every Qt Widgets header includes this one, so a window
// header reached through the Qt include root (<QtWidgets/...>) stops the build as well.
#error "ravossa_base needs no Qt Widgets: this belongs in ravossa_ui"
