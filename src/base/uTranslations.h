// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's own texts (dialog buttons, file dialogs, command-line option errors)
// in Czech, from the Qt translations installed with the system.
#pragma once

// Installs Qt's Czech catalogue into the running application once; false when
// the catalogue is not installed (Qt's texts then stay English).
bool InstallQtTranslations();
