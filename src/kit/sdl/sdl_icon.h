// The window icon as a PNG file, for the desktop's menus: the installation
// writes it with tools/icon, so that the menus show the window's own icon.
#pragma once

// Writes the icon drawn size x size pixels to path. 0, or -1 on failure.
// Needs no started kit.
int KitSdlSaveIconPng(const char* path, int size);
