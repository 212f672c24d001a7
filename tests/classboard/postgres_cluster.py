"""A PostgreSQL 15 of the test's own: a cluster made by initdb in a temporary folder, run
by an unprivileged user, listening on no network address, reached only through a Unix
socket in a folder of its own, with a password, and stopped at the end whatever happens
(a guard process stops it even when the test itself is killed)."""

import os
import pwd
import shutil
import signal
import subprocess
import tempfile

from board_support import Failure

BINARIES = "/usr/lib/postgresql/15/bin"
PASSWORD = "Haslo-testu-9xQ"


def _missing():
    needed = ["initdb", "pg_ctl", "postgres", "psql"]
    return [name for name in needed if not os.access(os.path.join(BINARIES, name), os.X_OK)]


class PostgresCluster:
    def __init__(self, prefix="classboard-pg-"):
        missing = _missing()
        if missing:
            raise Failure("PostgreSQL 15 is not installed (no " + ", ".join(missing) + " in " +
                          BINARIES + "); bash scripts/install-deps.sh installs it "
                          "(Debian's postgresql)")
        # PostgreSQL refuses to run as root: as root the cluster belongs to the system's
        # own unprivileged user for it, made by Debian's postgresql-common.
        self.as_user = []
        owner = None
        if os.geteuid() == 0:
            try:
                owner = pwd.getpwnam("postgres")
            except KeyError:
                raise Failure("running as root, the cluster needs the unprivileged user "
                              "'postgres' (made by Debian's postgresql-common)")
            self.as_user = ["runuser", "-u", "postgres", "--"]
        self.folder = tempfile.mkdtemp(prefix=prefix)
        self.data = os.path.join(self.folder, "data")
        self.socket = os.path.join(self.folder, "socket")
        self.log = os.path.join(self.folder, "server.log")
        self.guard = None
        os.mkdir(self.socket, 0o700)
        secret = os.path.join(self.folder, "password")
        with open(secret, "w") as file:
            file.write(PASSWORD + "\n")
        if owner is not None:
            for path in (self.folder, self.socket, secret):
                os.chown(path, owner.pw_uid, owner.pw_gid)
        os.chmod(self.folder, 0o700)
        try:
            self._run([os.path.join(BINARIES, "initdb"), "-D", self.data, "-U", "watki",
                       "--pwfile", secret, "-A", "scram-sha-256", "-E", "UTF8", "--locale=C"])
            os.unlink(secret)
            self._run([os.path.join(BINARIES, "pg_ctl"), "-D", self.data, "-l", self.log, "-w",
                       "-t", "60", "-o", f"-c listen_addresses='' -k {self.socket}", "start"])
            # Stops the server and removes the folder once the test's process is gone,
            # however it ended.
            self.guard = subprocess.Popen(
                ["sh", "-c", 'tail --pid="$1" -f /dev/null; "$2" -D "$3" -m immediate stop; '
                 'rm -rf "$4"', "guard", str(os.getpid()), os.path.join(BINARIES, "pg_ctl"),
                 self.data, self.folder] if not self.as_user else
                ["sh", "-c", 'tail --pid="$1" -f /dev/null; runuser -u postgres -- "$2" -D "$3" '
                 '-m immediate stop; rm -rf "$4"', "guard", str(os.getpid()),
                 os.path.join(BINARIES, "pg_ctl"), self.data, self.folder],
                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
            self.psql("CREATE DATABASE klasa", database="postgres")
        except BaseException:
            self.stop()
            raise

    def _run(self, command):
        done = subprocess.run(self.as_user + command, stdout=subprocess.PIPE,
                              stderr=subprocess.STDOUT, timeout=120)
        if done.returncode != 0:
            log = ""
            if os.path.exists(self.log):
                with open(self.log, errors="replace") as file:
                    log = file.read()[-3000:]
            raise Failure(f"{' '.join(command[:2])}: {done.stdout.decode(errors='replace')}"
                          f"\n{log}")

    def uri(self, password=PASSWORD, database="klasa"):
        who = "watki" if password is None else f"watki:{password}"
        return f"postgresql://{who}@/{database}?host={self.socket}"

    def psql(self, sql, database="klasa"):
        """The rows the statement gives, each a list of texts."""
        done = subprocess.run(
            [os.path.join(BINARIES, "psql"), "-X", "-A", "-t", "-F", "\t", "-v",
             "ON_ERROR_STOP=1", "-h", self.socket, "-U", "watki", "-d", database, "-c", sql],
            stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=60,
            env=dict(os.environ, PGPASSWORD=PASSWORD))
        if done.returncode != 0:
            raise Failure(f"psql {sql!r}: {done.stderr.decode(errors='replace')}")
        lines = done.stdout.decode().splitlines()
        return [line.split("\t") for line in lines if line]

    def stop(self):
        if os.path.exists(os.path.join(self.data, "postmaster.pid")):
            subprocess.run(self.as_user + [os.path.join(BINARIES, "pg_ctl"), "-D", self.data,
                                           "-m", "fast", "-w", "stop"],
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=120)
        if self.guard is not None:
            os.killpg(self.guard.pid, signal.SIGKILL)
            self.guard.wait()
            self.guard = None
        shutil.rmtree(self.folder, ignore_errors=True)
