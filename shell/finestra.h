#pragma once

class QWidget;

// Borderless, without window buttons, destroyed when closed.
void preparaFinestra(QWidget *window);

// Covers the whole display with or without a window manager, which may ignore
// a full-screen request alone.
void mostraATuttoSchermo(QWidget *window);
