# SettingsFileFuzzer.cpp is the libFuzzer entry of the settings reader, built by the fuzz preset
# (see fuzz/CMakeLists.txt and scripts/fuzz.sh); here it is linked but never called.
