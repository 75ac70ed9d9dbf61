// Resource identifiers of orbit_iptv.exe.
#pragma once

#define IDI_APP_ICON 101
