"""The RSA keys that update images and the firmware's own programs are signed with, through the
openssl program."""

import os
import subprocess
import tempfile
from pathlib import Path

_KEY_BITS = 3072
_CERTIFICATE_DAYS = 36500  # A board is used for longer than any shorter term.


def _openssl(*arguments, input=b""):
    done = subprocess.run(["openssl", *arguments], input=input, capture_output=True)
    if done.returncode:
        raise OSError(f"openssl {arguments[0]}: {done.stderr.decode().strip()}")
    return done.stdout


def create_key_if_absent(path):
    """Only its owner can read the file. Of two builds that get here at once, one key wins."""
    path = Path(path)
    if path.exists():
        return
    path.parent.mkdir(parents=True, exist_ok=True)
    _publish(path, _openssl("genpkey", "-algorithm", "RSA",
                            "-pkeyopt", f"rsa_keygen_bits:{_KEY_BITS}"))


def public_key(path):
    """A DER SubjectPublicKeyInfo."""
    return _openssl("pkey", "-in", path, "-pubout", "-outform", "DER")


def sign(path, data):
    """PKCS #1 v1.5 with SHA-256. All signatures of one key have the same length."""
    return _openssl("dgst", "-sha256", "-sign", path, input=data)


def create_certificate_if_absent(key, certificate, subject):
    """A self-signed X.509 certificate of the key, for the firmware's list of trusted signers."""
    certificate = Path(certificate)
    if certificate.exists():
        return
    _publish(certificate, _openssl("req", "-new", "-x509", "-key", str(key), "-subj", subject,
                                   "-days", str(_CERTIFICATE_DAYS), "-sha256"))


def certificate_der(certificate):
    return _openssl("x509", "-in", str(certificate), "-outform", "DER")


def _publish(path, content):
    """Writes `content` to `path` unless it is there already: whole or not at all, so that builds run
    side by side never read half a file, and the first to finish wins."""
    with tempfile.NamedTemporaryFile(dir=Path(path).parent) as draft:
        draft.write(content)
        draft.flush()
        try:
            os.link(draft.name, path)
        except FileExistsError:
            pass
