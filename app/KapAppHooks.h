// The links the program's lower subsystems ask of the higher ones.
#pragma once

// Installs every one of them; called first by the application's start-up.
void vInstallProgramHooks();
