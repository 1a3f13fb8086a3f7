#pragma once

#include "client/include/PelmarondClient64.h"

struct ServicesSettings;

// The program's defaults of the records its site-service dialogs edit.
void InitWebConfig(tagWebConfig& record, const ServicesSettings& settings);
void InitEmailAlertConfig(EmailAlertConfig& record);
void InitAutoUpgradeConfig(AutoUpgradeConfig& record, const ServicesSettings& settings);
void InitXKFConfig(XKFConfig& record);
void InitHealthMonitorConfig(tagHealthMonitorConfig& record, const ServicesSettings& settings);
// The values of "Set default" of the diagnostics dialog.
void SetDefaultKovasDiagnostic(tagKovasDiagnosticSystemConfig& record, const ServicesSettings& settings);
