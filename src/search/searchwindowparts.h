#pragma once

namespace revo {
} // namespace revo
