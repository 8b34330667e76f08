#include "app/ProgramParts.h"

#include "app/HidBackendFactory.h"
#include "platform/linux/SessionActivity.h"

#include <QApplication>

ProgramParts::ProgramParts(std::unique_ptr<AppWindows> windows)
    : activity(createUserActivity(clock, pointer)),
      program(ProgramSettings::load(settings)),
      hid(createHidBackend(program.box, settings, true)),
      waits(clock),
      service(http, program.serviceUrl, waits, clock),
      installerSignature(program.installerPublicKey),
      ctx{state, settings, clock, pointer, *activity, screen, shell, protector, *windows, *hid, waits,
          program, QApplication::applicationFilePath(), &service},
      windows_(std::move(windows))
{
    ctx.http = &http;
    ctx.codeSignature = &installerSignature;
    windows_->setContext(&ctx);
}
