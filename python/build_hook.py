"""Builds the native libraries for the wheel with CMake.

The build tree's python/vexlo (python/CMakeLists.txt) is the package as it
is installed; the files there that the source folder lacks (the libraries and
the module with the version) go into the wheel beside the sources. The
libraries make it a wheel for this platform, for any Python 3: the package
loads them with ctypes, so it needs no particular Python ABI.
"""
import os
import shutil
import subprocess
import sysconfig
import tempfile
from typing import Any

from hatchling.builders.hooks.plugin.interface import BuildHookInterface


class NativeLibrariesHook(BuildHookInterface):
    def initialize(self, version: str, build_data: dict[str, Any]) -> None:
        self.build_dir = tempfile.mkdtemp(prefix="vexlo-wheel-")
        subprocess.run(["cmake", "-S", self.root, "-B", self.build_dir, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=Release",
                        "-DVEXLO_BUILD_TESTS=OFF", "-DVEXLO_BUILD_TOOLS=OFF"], check=True)
        subprocess.run(["cmake", "--build", self.build_dir, "--target", "python-package"], check=True)
        staged = os.path.join(self.build_dir, "python", "vexlo")
        sources = os.path.join(self.root, "python", "vexlo")
        for name in sorted(set(os.listdir(staged)) - set(os.listdir(sources))):
            build_data["force_include"][os.path.join(staged, name)] = f"vexlo/{name}"
        build_data["pure_python"] = False
        build_data["tag"] = "py3-none-" + sysconfig.get_platform().replace("-", "_").replace(".", "_")

    def finalize(self, version: str, build_data: dict[str, Any], artifact_path: str) -> None:
        shutil.rmtree(self.build_dir, ignore_errors=True)
