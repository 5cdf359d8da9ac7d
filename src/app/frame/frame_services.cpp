/*
 * Holds the process's single FrameServices, created on first call.
 */
#include "frame_services.h"

FrameServices& frameServices()
{
    static FrameServices services;
    return services;
}
