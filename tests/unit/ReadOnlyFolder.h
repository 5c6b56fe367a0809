#pragma once
// Makes a folder one that this process may not write in, for as long as it lives. For most users the
// folder's permissions do that; the superuser writes through them, so for it the folder is marked
// immutable where the file system offers that. Whether it worked is probed, not assumed: Locked()
// says, and a test without a way to lock a folder here skips what needs one.
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(std::string folder) : _folder(std::move(folder)) {
        ::chmod(_folder.c_str(), 0500);
        if (!Writable()) return;
        if (SetImmutable(true)) _immutable = true;
    }
    ~ReadOnlyFolder() {
        if (_immutable) SetImmutable(false);
        ::chmod(_folder.c_str(), 0700);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    bool Locked() const { return !Writable(); }

private:
    bool Writable() const {
        const std::string probe = _folder + "/.write-probe";
        if (::mkdir(probe.c_str(), 0700) != 0) return false;
        ::rmdir(probe.c_str());
        return true;
    }

    bool SetImmutable(bool on) const {
        const int fd = ::open(_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) return false;
        int flags = 0;
        bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (ok) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return ok;
    }

    std::string _folder;
    bool _immutable = false;
};
