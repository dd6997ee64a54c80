// The rules text itself is the panel's authored content.
#include "menu/Rules.h"

#include "menu/PanelPause.h"

void Rules::OnTap() {
    OpenPanel(GetHost(), rulesBlocker, pauseMenuUi);
}

void Rules::Resume() {
    ClosePanel(GetHost(), rulesBlocker, pauseMenuUi);
}
