#pragma once

// The grade table of results; filled in with the result row cell.
