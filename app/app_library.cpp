// data/app.so: the application library the engine loads. Its one exported symbol,
// orbit_app_main, is defined with the application's entry in main.cpp.
