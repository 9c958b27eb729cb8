#include "ACSMainControl.h"

void ACSMainControl::CreateDeviceTrees() {}

void ACSMainControl::LayoutDeviceTrees() {}

void ACSMainControl::InitAcsDeviceList() {}

void ACSMainControl::HideDisabledDoors() {}
