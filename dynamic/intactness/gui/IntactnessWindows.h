#pragma once

namespace tarvel {

// Registers the intactness windows the main window's menus open by form name: Form_whdy
// ("完好项目定义"), Form_whqk ("完好情况"), Form_whtz_print ("设备完好台帐"), Form_whyb_print
// ("设备完好情况月报表") and Form_sz_tz ("台帐设置").
void registerIntactnessWindows();

} // namespace tarvel
