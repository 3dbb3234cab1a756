#include "ui/home/PanelBase.h"

#include "platform/GameObject.h"

void PanelBase::Show() { GetGameObject().SetActive(true); }

void PanelBase::Hide() { GetGameObject().SetActive(false); }
