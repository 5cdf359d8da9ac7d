// Resource numbers shared by windows and their data.
#pragma once
