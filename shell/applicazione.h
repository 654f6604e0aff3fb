#pragma once

class QApplication;

// What the program sets up on the application before the first screen: Qt's
// own captions in the user's language, the nearest faces for the layouts'
// fonts, staying alive while one screen closes before the next shows, and a
// cache of drawn pictures sized to the screen in view.
void preparaApplicazione(QApplication &app);
